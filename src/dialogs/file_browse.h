// The browse buttons of the arrival and empty-mailbox dialogs: the file
// chooser, started from the name in an edit, puts the chosen path there.
#pragma once

#include <string>

#include "platform/core/shell/choosers.h"
#include "platform/core/types.h"

struct FileKind {
  const char* description;
  const char* pattern;
  const char* defaultExtension;
};

extern const FileKind kIconFiles;
extern const FileKind kSoundFiles;

constexpr int kChooserFileSize = 260;

// One dialog's chooser request, kept for the whole run.
struct FileRequest {
  OPENFILENAME record;
  char file[kChooserFileSize];
  std::string filter;      // description and pattern, each ended by a NUL, then an empty text
  std::string initialDir;
};

// Sets the fixed fields when the dialog opens: owner, first filter, buffer size.
void PrepareFileRequest(FileRequest& request, HWND dialog);

// Opens the chooser in the directory of the edit's text, with its name;
// a chosen path replaces the text, a cancel leaves it.
void BrowseForFile(FileRequest& request, HWND dialog, int editId, const FileKind& kind);
