#include "platform/core/store/profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/store/internal/file_replace.h"
#include "platform/core/text/byte_strings.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kPasswordKey[] = "PASS";

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return lstrcmpi(std::string(a).c_str(), std::string(b).c_str()) == 0;
}

// Where a section and key are, or would go, in a profile's text.
struct KeyLocation {
  bool sectionFound = false;
  bool keyFound = false;
  std::size_t lineBegin = 0;  // the key line, without its line break
  std::size_t lineEnd = 0;
  std::string_view value;
  std::size_t insertAt = 0;  // after the last key line of the first matching section
};

// One line of a profile's text: where it ends without its line break, where
// the next one begins, and its text without blanks around it.
struct ProfileLine {
  std::size_t end = 0;
  std::size_t next = 0;
  std::string_view trimmed;
};

ProfileLine LineAt(std::string_view text, std::size_t pos) {
  const auto newline = text.find('\n', pos);
  ProfileLine line;
  line.next = newline == std::string_view::npos ? text.size() : newline + 1;
  line.end = newline == std::string_view::npos ? text.size() : newline;
  if (line.end > pos && text[line.end - 1] == '\r') --line.end;
  line.trimmed = Trim(text.substr(pos, line.end - pos));
  return line;
}

KeyLocation Locate(std::string_view text, std::string_view section, std::string_view key) {
  KeyLocation where;
  bool inMatch = false;
  bool inFirstMatch = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto [end, next, line] = LineAt(text, pos);
    const auto close = line.find(']');
    if (!line.empty() && line.front() == '[' && close != std::string_view::npos) {
      inMatch = SameName(Trim(line.substr(1, close - 1)), Trim(section));
      inFirstMatch = inMatch && !where.sectionFound;
      if (inFirstMatch) {
        where.sectionFound = true;
        where.insertAt = next;
      }
    } else if (inMatch && !line.empty() && line.front() != ';') {
      const auto equals = line.find('=');
      if (equals != std::string_view::npos) {
        if (!where.keyFound && SameName(Trim(line.substr(0, equals)), Trim(key))) {
          where.keyFound = true;
          where.lineBegin = pos;
          where.lineEnd = end;
          where.value = Trim(line.substr(equals + 1));
        }
        if (inFirstMatch) where.insertAt = next;
      }
    }
    pos = next;
  }
  return where;
}

// Calls visit(key, value) for every key line under every heading of
// `section`, in file order, both trimmed.
template <typename Visit>
void ForEachKeyLine(std::string_view text, std::string_view section, Visit visit) {
  bool inMatch = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const ProfileLine line = LineAt(text, pos);
    const auto close = line.trimmed.find(']');
    if (!line.trimmed.empty() && line.trimmed.front() == '[' && close != std::string_view::npos) {
      inMatch = SameName(Trim(line.trimmed.substr(1, close - 1)), Trim(section));
    } else if (inMatch && !line.trimmed.empty() && line.trimmed.front() != ';') {
      const auto equals = line.trimmed.find('=');
      if (equals != std::string_view::npos) {
        visit(Trim(line.trimmed.substr(0, equals)), Trim(line.trimmed.substr(equals + 1)));
      }
    }
    pos = line.next;
  }
}

std::string ResolvePath(const char* path) {
  if (std::strchr(path, '/') != nullptr) return path;
  return ProfileDirectory() + "/" + path;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text of the profile read last, kept while its file is unchanged: the
// mail check looks up an alias for every message. Only a file whose last
// change lies well in the past is kept, because two changes within one tick
// of the file system's clock leave the same change time.
struct CachedProfile {
  std::string path;
  struct stat info {};
  std::string text;
};
CachedProfile LastRead;
constexpr time_t kSettledSeconds = 2;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The profile's text, valid until the next call; null when it cannot be read.
// Only a regular file is read: a FIFO of that name would block.
const std::string* ProfileText(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  if (path == LastRead.path && SameFile(info, LastRead.info)) return &LastRead.text;
  auto text = ReadWholeFile(path);
  if (!text) return nullptr;
  const bool settled = info.st_ctim.tv_sec + kSettledSeconds < time(nullptr);
  LastRead = CachedProfile{settled ? path : std::string(), info, std::move(*text)};
  return &LastRead.text;
}

std::optional<std::string> ReadValue(const char* section, const char* key, const char* path) {
  if (section == nullptr || key == nullptr || path == nullptr || *path == '\0') return std::nullopt;
  const std::string* text = ProfileText(ResolvePath(path));
  if (!text) return std::nullopt;
  const auto where = Locate(*text, section, key);
  if (!where.keyFound) return std::nullopt;
  return std::string(where.value);
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

bool IsStorable(const char* section, const char* key, const char* value) {
  if (section == nullptr || key == nullptr || value == nullptr) return false;
  const std::string_view name = Trim(key);
  return !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value) &&
         std::strchr(section, ']') == nullptr && std::strchr(key, '=') == nullptr &&
         !name.empty() && name.front() != '[' && name.front() != ';';
}

std::string LineEnding(std::string_view text) {
  const auto newline = text.find('\n');
  return (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r') ? "\r\n"
                                                                                          : "\n";
}

bool EndsWithBlankLine(std::string_view text) {
  if (text.empty() || text.back() != '\n') return false;
  text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const auto newline = text.rfind('\n');
  const auto last = newline == std::string_view::npos ? text : text.substr(newline + 1);
  return Trim(last).empty();
}

std::string WithKey(std::string text, const char* section, const char* key, const char* value) {
  const std::string eol = LineEnding(text);
  const std::string keyLine = std::string(key) + "=" + value;
  const auto where = Locate(text, section, key);
  if (where.keyFound) return text.replace(where.lineBegin, where.lineEnd - where.lineBegin, keyLine);
  if (where.sectionFound) {
    const bool needBreak = where.insertAt > 0 && text[where.insertAt - 1] != '\n';
    return text.insert(where.insertAt, (needBreak ? eol : "") + keyLine + eol);
  }
  if (!text.empty()) {
    if (text.back() != '\n') text += eol;
    if (!EndsWithBlankLine(text)) text += eol;
  }
  return text + "[" + section + "]" + eol + keyLine + eol;
}

// Every line of the key in the section goes, line break included.
std::string WithoutKey(std::string text, const char* section, const char* key) {
  for (auto where = Locate(text, section, key); where.keyFound; where = Locate(text, section, key)) {
    text.erase(where.lineBegin, LineAt(text, where.lineBegin).next - where.lineBegin);
  }
  return text;
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The temporary files of a replacement are named ".NAME.XXXXXX" (mkstemp).
constexpr std::size_t kTempSuffixLength = 6;

// Removes temporary files that a writer of this profile left when it was
// killed. Runs under the profile's lock, so no writer is using one.
void RemoveLeftoverTemporaries(const std::string& path) {
  const std::string prefix = "." + BaseNameOf(path) + ".";
  const std::string dir = DirectoryOf(path);
  DIR* listing = opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix) || name.size() != prefix.size() + kTempSuffixLength) continue;
    const std::string leftover = dir + "/" + std::string(name);
    struct stat info {};
    if (lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()) {
      unlink(leftover.c_str());
    }
  }
  closedir(listing);
}

// The advisory lock every writer of a profile holds from reading the file to
// replacing it, so that the read-modify-replace cycles of two programs never
// interleave. The lock is on the profile itself (flock); because a writer
// replaces the file, a lock taken on a file that was replaced meanwhile is
// given up and taken again on the new one.
class ProfileLock {
 public:
  ProfileLock(const std::string& path, mode_t createMode) {
    for (;;) {
      fd_ = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, createMode);
      if (fd_ < 0) return;
      while (flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
          Release();
          return;
        }
      }
      struct stat locked {}, current {};
      if (fstat(fd_, &locked) == 0 && stat(path.c_str(), &current) == 0 && locked.st_dev == current.st_dev &&
          locked.st_ino == current.st_ino) {
        info_ = locked;
        return;
      }
      Release();
    }
  }
  ~ProfileLock() { Release(); }
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  const struct stat& Info() const { return info_; }
  // The whole text of the locked file.
  std::optional<std::string> Text() const {
    std::string text;
    char chunk[8192];
    for (off_t at = 0;;) {
      const ssize_t n = pread(fd_, chunk, sizeof chunk, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) return text;
      text.append(chunk, std::size_t(n));
      at += n;
    }
  }

 private:
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  int fd_ = -1;
  struct stat info_ {};
};

bool IsPasswordKey(std::string_view key) { return SameName(Trim(key), kPasswordKey); }

bool HoldsPassword(std::string_view text) {
  const auto where = Locate(text, "Network", kPasswordKey);
  return where.keyFound && !where.value.empty();
}

}  // namespace

std::string ProfileDirectory() { return UserDirectory("XDG_CONFIG_HOME", ".config"); }

bool ProfileReadable(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  const std::string resolved = ResolvePath(path);
  struct stat info {};
  if (stat(resolved.c_str(), &info) != 0) return true;  // absent: reads as empty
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
  lstrcpyn(buffer, value ? value->c_str() : (defaultText ? defaultText : ""), size);
  return lstrlen(buffer);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* path) {
  const auto fallback = static_cast<UINT>(static_cast<WORD>(defaultValue));
  const auto value = ReadValue(section, key, path);
  if (!value) return fallback;
  const char* p = value->c_str();
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return fallback;
  WORD number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) number = static_cast<WORD>(number * 10 + (*p - '0'));
  return negative ? static_cast<WORD>(-number) : number;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* path) {
  if (section == nullptr || key == nullptr) return FALSE;
  const ProfileKeyValue entry{section, key, value ? value : "", value == nullptr};
  if (!IsStorable(entry.section.c_str(), entry.key.c_str(), entry.value.c_str())) return FALSE;
  return WritePrivateProfileKeys(std::span(&entry, 1), path);
}

BOOL WritePrivateProfileKeys(std::span<const ProfileKeyValue> entries, const char* path) {
  if (path == nullptr || *path == '\0') return FALSE;
  const auto storable = [](const ProfileKeyValue& e) {
    return IsStorable(e.section.c_str(), e.key.c_str(), e.value.c_str());
  };
  if (std::none_of(entries.begin(), entries.end(), storable)) return FALSE;
  const bool bareName = std::strchr(path, '/') == nullptr;
  if (bareName && !MakeDirectories(ProfileDirectory())) return FALSE;
  std::string target = ResolvePath(path);
  char real[PATH_MAX];
  if (realpath(target.c_str(), real) != nullptr) target = real;  // write through a symlink
  LastRead = CachedProfile{};
  const ProfileLock lock(target, 0666 & ~CurrentUmask());
  if (!lock.Held()) return FALSE;
  RemoveLeftoverTemporaries(target);
  auto text = lock.Text();
  if (!text) return FALSE;
  mode_t mode = lock.Info().st_mode & 07777;
  bool allStorable = true;
  bool passwordWritten = false;
  for (const ProfileKeyValue& entry : entries) {
    if (!storable(entry)) {
      allStorable = false;
      continue;
    }
    if (entry.remove) {
      *text = WithoutKey(std::move(*text), entry.section.c_str(), entry.key.c_str());
      continue;
    }
    *text = WithKey(std::move(*text), entry.section.c_str(), entry.key.c_str(), entry.value.c_str());
    passwordWritten = passwordWritten || IsPasswordKey(entry.key);
  }
  if (passwordWritten || HoldsPassword(*text)) mode &= ~mode_t{077};
  const bool replaced = ReplaceFile(target, *text, mode);
  LastRead = CachedProfile{};
  return replaced && allStorable ? TRUE : FALSE;
}

std::vector<std::pair<std::string, std::string>> GetPrivateProfileSectionEntries(const char* section,
                                                                                 const char* path) {
  std::vector<std::pair<std::string, std::string>> entries;
  if (section == nullptr || path == nullptr || *path == '\0') return entries;
  const std::string* text = ProfileText(ResolvePath(path));
  if (!text) return entries;
  ForEachKeyLine(*text, section, [&](std::string_view key, std::string_view value) {
    entries.emplace_back(key, value);
  });
  return entries;
}
