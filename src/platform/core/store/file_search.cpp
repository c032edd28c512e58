/*
 * Walks a path from left to right, keeping each component that exists as spelled and otherwise
 * searching its directory for one that differs only in case. The result counts only if it is a
 * regular file. OpenFile runs this walk on the name as given, then for a bare name in the profile
 * folder, and makes the result absolute.
 */
#include "platform/core/store/file_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <optional>

#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"

namespace {

constexpr WORD kFileNotFound = 2;

// Does not follow links, so a dangling one counts as an exact match here; IsRegularFile follows
// them and rejects it at the end.
bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The entry of dir named like `name` without regard to case; the smallest
// such name when several are, so the choice does not depend on the directory order.
std::optional<std::string> EntryIgnoringCase(const std::string& dir, const std::string& name) {
  DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
  if (stream == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(stream)) {
    // For "mail.wav", "MAIL.WAV" wins over "Mail.wav", since capitals sort first in the byte
    // comparison.
    if (lstrcmpi(entry->d_name, name.c_str()) == 0 && (!found || *found > entry->d_name)) {
      found = entry->d_name;
    }
  }
  closedir(stream);
  return found;
}

std::string CurrentDirectory() {
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
}

}  // namespace

std::string FindFileIgnoringCase(const std::string& path) {
  if (path.empty()) return {};
  std::string found = path.front() == '/' ? "/" : "";
  // After the last component begin is size + 1, which ends the loop; a trailing slash gives one
  // more, empty part that is skipped.
  for (std::size_t begin = 0; begin <= path.size();) {
    auto end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(begin, end - begin);
    begin = end + 1;
    if (part.empty()) continue;
    const std::string dir = found;
    const std::string exact = dir + part;
    // The choice is final: when an exact directory lacks the next component, its differently cased
    // siblings are not tried.
    if (part == "." || part == ".." || Exists(exact)) {
      found = exact;
    } else if (const auto entry = EntryIgnoringCase(dir, part)) {
      found = dir + *entry;
    } else {
      return {};
    }
    if (end < path.size()) found += '/';
  }
  return IsRegularFile(found) ? found : std::string();
}

int OpenFile(const char* name, OFSTRUCT* info, UINT style) {
  // Failure is filled in first, so each early return leaves the error code and an empty path.
  info->nErrCode = kFileNotFound;
  info->szPathName[0] = '\0';
  if (name == nullptr || *name == '\0' || style != OF_EXIST) return HFILE_ERROR;
  std::string found = FindFileIgnoringCase(name);
  if (found.empty() && std::strchr(name, '/') == nullptr) {
    found = FindFileIgnoringCase(ProfileDirectory() + "/" + name);
  }
  if (found.empty()) return HFILE_ERROR;
  if (found.front() != '/') found = CurrentDirectory() + "/" + found;
  // Equality is refused too, as the terminator needs a byte: 127 characters are the most that fit
  // in 128.
  if (found.size() >= sizeof info->szPathName) return HFILE_ERROR;
  lstrcpyn(info->szPathName, found.c_str(), sizeof info->szPathName);
  info->nErrCode = 0;
  return 0;
}
