/*
 * Runs the file chooser for an edit: the field's text is split into a starting directory and a
 * name, and the chosen path goes back into the same field. PrepareFileRequest must have run on the
 * request first, since BrowseForFile sets only what differs from one button to the next.
 */
#include "dialogs/file_browse.h"

#include "dialogs/browse_path.h"
#include "platform/core/window/dialog.h"
#include "platform/core/text/byte_strings.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

const FileKind kIconFiles = {texts::dialogs::kIconFilter, "*.ICO", "ICO"};
const FileKind kSoundFiles = {texts::dialogs::kSoundFilter, "*.WAV", "WAV"};

void PrepareFileRequest(FileRequest& request, HWND dialog) {
  request.record = OPENFILENAME{};
  request.record.hwndOwner = dialog;
  request.record.nFilterIndex = 1;
  request.record.nMaxFile = kChooserFileSize;
}

void BrowseForFile(FileRequest& request, HWND dialog, int editId, const FileKind& kind) {
  char text[kSettingsTextSize];
  GetDlgItemText(dialog, editId, text, kSettingsTextSize);
  const BrowseStart start = SplitBrowsePath(text);

  // The chooser reads NUL-ended texts up to an empty one. The NULs are added as characters because
  // a C string would end at the first.
  request.filter = std::string(kind.description) + '\0' + kind.pattern + '\0' + '\0';
  request.initialDir = start.directory;
  lstrcpyn(request.file, start.name.c_str(), kChooserFileSize);
  // The pointers are set again on each call, as assigning to the strings may move their storage.
  request.record.lpstrFilter = request.filter.c_str();
  request.record.lpstrFile = request.file;
  request.record.lpstrInitialDir = request.initialDir.empty() ? nullptr : request.initialDir.c_str();
  request.record.lpstrDefExt = kind.defaultExtension;

  if (GetOpenFileName(&request.record) != 0) SetDlgItemText(dialog, editId, request.file);
}
