/*
 * Replaces whole files through a temporary that is filled in the target's own folder and then
 * renamed over it, and makes the folders such files need. ReplaceFile only supplies the bytes;
 * ReplaceFileBy creates, fills, syncs and renames. The cleanup finds temporaries by the same
 * prefix and suffix length that creation uses, so the two must change together.
 */
#include "platform/core/store/internal/file_replace.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

namespace {

std::string TemporaryPrefix(const std::string& path) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0: "a/b.ini" becomes "a/.b.ini." and
  // "b.ini" becomes ".b.ini.".
  const auto slash = path.rfind('/');
  return path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".";
}

// mkstemp's part of a temporary's name.
constexpr std::string_view kTemporaryPattern = "XXXXXX";

}  // namespace

bool MakeDirectories(const std::string& dir) {
  // Starting at 1 skips the root slash, which would give an empty prefix. "/a/b" makes "/a", then
  // "/a/b" when find returns npos and substr takes the whole.
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string prefix = dir.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

bool ReplaceFile(const std::string& path, std::string_view text, mode_t mode, Durability durability) {
  return ReplaceFileBy(path, [text](int fd) { return WriteAll(fd, text); }, mode, durability);
}

bool ReplaceFileBy(const std::string& path, const std::function<bool(int fd)>& produce, mode_t mode,
                   Durability durability) {
  std::string temp = TemporaryPrefix(path) + std::string(kTemporaryPattern);
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  // The mode is set explicitly because mkstemp picks its own. The sync comes before the rename, so
  // the new name never points at data not yet on disk.
  const bool written = fchmod(fd, mode) == 0 && produce(fd) &&
                       (durability == Durability::Unsynced || fsync(fd) == 0);
  const bool closed = close(fd) == 0;
  if (written && closed && rename(temp.c_str(), path.c_str()) == 0) return true;
  unlink(temp.c_str());
  return false;
}

void RemoveLeftoverTemporaries(const std::string& path) {
  const std::string prefix = TemporaryPrefix(path);
  const std::size_t nameAt = prefix.rfind('/') + 1;  // 0 without a folder
  const std::string dir = nameAt == 0 ? "." : nameAt == 1 ? "/" : prefix.substr(0, nameAt - 1);
  const std::string_view namePrefix = std::string_view(prefix).substr(nameAt);
  DIR* listing = opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    // The exact length keeps out temporaries of longer names: for "b.ini", ".b.ini.old.ab12CD" has
    // the prefix but belongs to "b.ini.old".
    if (!name.starts_with(namePrefix) || name.size() != namePrefix.size() + kTemporaryPattern.size()) continue;
    const std::string leftover = prefix.substr(0, nameAt) + std::string(name);
    struct stat info {};
    if (lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()) {
      unlink(leftover.c_str());
    }
  }
  closedir(listing);
}
