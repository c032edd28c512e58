#include "platform/core/store/internal/profile_cache.h"

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// Only a file whose last change lies well in the past is kept, because two
// changes within one tick of the file system's clock leave the same change time.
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

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

const std::string* CachedProfileText(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  if (path == LastRead.path && SameFile(info, LastRead.info)) return &LastRead.text;
  auto text = ReadWholeFile(path);
  if (!text) return nullptr;
  const bool settled = info.st_ctim.tv_sec + kSettledSeconds < time(nullptr);
  LastRead = CachedProfile{settled ? path : std::string(), info, std::move(*text)};
  return &LastRead.text;
}

void ForgetCachedProfile() { LastRead = CachedProfile{}; }
