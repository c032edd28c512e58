// The file chooser: the request record read into a request, the answer
// written back into the record.
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/shell/choosers.h"
#include "platform/core/backend/shell_backend.h"
#include "platform/core/text/byte_strings.h"

namespace {

// "desc\0pattern\0 ... \0": pairs up to the first empty description.
std::vector<FileFilter> ReadFilters(const char* list) {
  std::vector<FileFilter> filters;
  while (list && *list) {
    FileFilter filter{list, {}};
    // Each size() + 1 steps over a text and its terminator: for "Text\0*.txt\0\0" the list moves 5
    // to the pattern, then 6 to the empty text that ends the loop.
    list += filter.description.size() + 1;
    // A description without a pattern is dropped and ends the list; stepping on would read past
    // the closing terminator.
    if (!*list) break;
    filter.pattern = list;
    list += filter.pattern.size() + 1;
    filters.push_back(std::move(filter));
  }
  return filters;
}

FileChooserRequest ReadRequest(const OPENFILENAME& record) {
  FileChooserRequest request;
  request.owner = record.hwndOwner;
  request.title = record.lpstrTitle ? record.lpstrTitle : "";
  request.filters = ReadFilters(record.lpstrFilter);
  // The record counts from 1 and the request from 0; an index of 0 or past the list leaves the
  // request's default.
  if (record.nFilterIndex >= 1 && record.nFilterIndex <= request.filters.size()) {
    request.filterIndex = record.nFilterIndex - 1;
  }
  request.initialDir = record.lpstrInitialDir ? record.lpstrInitialDir : "";
  if (record.lpstrFile && record.nMaxFile > 0) {
    // Bounded by nMaxFile, as the buffer may hold no terminator.
    request.initialName.assign(record.lpstrFile, strnlen(record.lpstrFile, record.nMaxFile));
  }
  request.defaultExt = record.lpstrDefExt ? record.lpstrDefExt : "";
  request.flags = record.Flags;
  return request;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* record) {
  ShellBackend* backend = GetShellBackend();
  if (!record || !backend || !record->lpstrFile) return FALSE;
  const FileChooserRequest request = ReadRequest(*record);
  std::optional<std::string> chosen = backend->PickOpenFile(request);
  if (!chosen || chosen->empty()) return FALSE;

  std::string path = *chosen;
  const std::size_t slash = path.rfind('/');
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot counts only inside the name: in "/home/a.b/readme" the dot at 7 lies before nameAt 10,
  // so there is no extension. A defaultExt of "txt" then makes dotAt 20 - 3 = 17.
  std::size_t dotAt = dot != std::string::npos && dot >= nameAt ? dot + 1 : 0;
  if (dotAt == 0 && !request.defaultExt.empty()) {
    path += "." + request.defaultExt;
    dotAt = path.size() - request.defaultExt.size();
  }
  // Tested after the extension is added and before the first write, so a path that does not fit
  // leaves the whole record alone.
  if (path.size() + 1 > record->nMaxFile) return FALSE;
  std::memcpy(record->lpstrFile, path.c_str(), path.size() + 1);
  record->nFileOffset = static_cast<WORD>(nameAt);
  record->nFileExtension = static_cast<WORD>(dotAt);
  if (record->lpstrFileTitle && record->nMaxFileTitle > 0) {
    lstrcpyn(record->lpstrFileTitle, path.c_str() + nameAt, static_cast<int>(record->nMaxFileTitle));
  }
  return TRUE;
}
