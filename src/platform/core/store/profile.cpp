/*
 * Reads and writes single keys of profile files. A read resolves the name, takes the file's text
 * from the cache and searches it, falling back to the caller's default or an empty result. The
 * write functions all end in WriteKeys, which takes the profile lock, reads the file afresh,
 * applies the entries to the text in memory and replaces the file once, so the storable entries of
 * a batch land together or not at all.
 */
#include "platform/core/store/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/core/store/internal/file_replace.h"
#include "platform/core/store/internal/profile_cache.h"
#include "platform/core/store/internal/profile_lock.h"
#include "platform/core/store/internal/profile_text.h"
#include "platform/core/store/user_folder.h"
#include "platform/core/text/byte_strings.h"

namespace {

// A bare name lives in the profile folder; one with a slash is used as it is, so a relative path
// depends on the current directory.
std::string ResolvePath(const char* path) {
  if (std::strchr(path, '/') != nullptr) return path;
  return ProfileDirectory() + "/" + path;
}

std::optional<std::string> ReadValue(const char* section, const char* key, const char* path) {
  if (section == nullptr || key == nullptr || path == nullptr || *path == '\0') return std::nullopt;
  // The text belongs to the cache and lasts only until its next call, so the value is returned as
  // a string of its own.
  const std::string* text = CachedProfileText(ResolvePath(path));
  if (!text) return std::nullopt;
  return FindProfileValue(*text, section, key);
}

// The mask can be read only by setting it, so it is cleared and put back at once. It is shared by
// the whole process.
mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

bool IsStorable(const ProfileKeyValue& entry) {
  return IsStorableKey(entry.section.c_str(), entry.key.c_str(), entry.value.c_str());
}

}  // namespace

std::string ProfileDirectory() { return UserDirectory("XDG_CONFIG_HOME", ".config"); }

bool ProfileReadable(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  const std::string resolved = ResolvePath(path);
  struct stat info {};
  if (stat(resolved.c_str(), &info) != 0) return true;  // absent: reads as empty
  // Nonblocking, so that a FIFO of this name cannot hold up the check; the type is then taken from
  // the descriptor, the very file that was opened.
  const int fd = open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return regular;
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                            char* buffer, int size, const char* path) {
  if (buffer == nullptr || size <= 0) return 0;
  const auto value = ReadValue(section, key, path);
  // The returned length is that of the text as it fits the buffer, which can be shorter than the
  // stored value.
  lstrcpyn(buffer, value ? value->c_str() : (defaultText ? defaultText : ""), size);
  return lstrlen(buffer);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* path) {
  // The default is cut to 16 bits like a stored number: -1 comes back as 65535.
  const auto fallback = static_cast<UINT>(static_cast<WORD>(defaultValue));
  const auto value = ReadValue(section, key, path);
  if (!value) return fallback;
  const char* p = value->c_str();
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return fallback;
  // Arithmetic wraps at 16 bits: "70000" gives 4464 and "-1" gives 65535. Reading stops at the
  // first character that is no digit, so "12px" gives 12.
  WORD number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) number = static_cast<WORD>(number * 10 + (*p - '0'));
  return negative ? static_cast<WORD>(-number) : number;
}

namespace {

BOOL WriteKeys(std::span<const ProfileKeyValue> entries, const char* path, ProfileSecret secret,
               std::chrono::milliseconds lockWait);

BOOL WriteOneKey(const char* section, const char* key, const char* value, const char* path, ProfileSecret secret,
                 std::chrono::milliseconds lockWait) {
  if (section == nullptr || key == nullptr) return FALSE;
  // A null value asks for removal, while an empty string stores an empty value. The section and
  // key are checked in both cases.
  const ProfileKeyValue entry{section, key, value ? value : "", value == nullptr};
  if (!IsStorable(entry)) return FALSE;
  return WriteKeys(std::span(&entry, 1), path, secret, lockWait);
}

}  // namespace

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* path, ProfileSecret secret) {
  return WriteOneKey(section, key, value, path, secret, kProfileLockWait);
}

BOOL WritePrivateProfileStringIfFree(const char* section, const char* key, const char* value, const char* path,
                                     ProfileSecret secret) {
  // With no wait, a lock held by another program makes the write fail at once.
  return WriteOneKey(section, key, value, path, secret, std::chrono::milliseconds(0));
}

BOOL WritePrivateProfileKeys(std::span<const ProfileKeyValue> entries, const char* path,
                             ProfileSecret secret) {
  return WriteKeys(entries, path, secret, kProfileLockWait);
}

namespace {

BOOL WriteKeys(std::span<const ProfileKeyValue> entries, const char* path, ProfileSecret secret,
               std::chrono::milliseconds lockWait) {
  if (path == nullptr || *path == '\0') return FALSE;
  // Also true for an empty list, so a call with nothing to store returns before any folder or file
  // is touched.
  if (std::none_of(entries.begin(), entries.end(), IsStorable)) return FALSE;
  const bool bareName = std::strchr(path, '/') == nullptr;
  if (bareName && !MakeDirectories(ProfileDirectory())) return FALSE;
  std::string target = ResolvePath(path);
  // The rename in ReplaceFile would otherwise put a plain file in place of the link. For a file
  // that does not exist yet realpath fails and the target stays as resolved.
  char real[PATH_MAX];
  if (realpath(target.c_str(), real) != nullptr) target = real;  // write through a symlink
  ForgetCachedProfile();
  // Taking the lock creates a missing file, with 0644 under a umask of 022. The lock lasts until
  // the function returns, so it covers the reading and the replacement.
  const ProfileLock lock(target, 0666 & ~CurrentUmask(), lockWait);
  if (!lock.Held()) return FALSE;
  RemoveLeftoverTemporaries(target);
  auto text = lock.Text();
  if (!text) return FALSE;
  // The replacement is a new file and has to be given the old one's permissions. With a secret
  // held, group and others lose theirs: 0644 becomes 0600.
  mode_t mode = lock.Info().st_mode & 07777;
  if (secret == ProfileSecret::Held) mode &= ~mode_t{077};
  bool allStorable = true;
  for (const ProfileKeyValue& entry : entries) {
    // A bad entry is skipped and the rest are still written, so FALSE can be returned although the
    // file has changed.
    if (!IsStorable(entry)) {
      allStorable = false;
      continue;
    }
    *text = entry.remove ? WithoutProfileKey(std::move(*text), entry.section.c_str(), entry.key.c_str())
                         : WithProfileKey(std::move(*text), entry.section.c_str(), entry.key.c_str(),
                                          entry.value.c_str());
  }
  const bool replaced = ReplaceFile(target, *text, mode);
  ForgetCachedProfile();
  return replaced && allStorable ? TRUE : FALSE;
}

}  // namespace

// An unreadable file and a section without entries both give an empty list; ProfileReadable can
// tell them apart.
std::vector<std::pair<std::string, std::string>> GetPrivateProfileSectionEntries(const char* section,
                                                                                 const char* path) {
  if (section == nullptr || path == nullptr || *path == '\0') return {};
  const std::string* text = CachedProfileText(ResolvePath(path));
  if (!text) return {};
  return ProfileSectionEntries(*text, section);
}
