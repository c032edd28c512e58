#include "platform/core/store/cache_file.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/core/store/internal/file_replace.h"
#include "platform/core/store/user_folder.h"

namespace {

using Digest = std::array<unsigned char, 32>;

// Larger files are refused unread, like damaged ones, and rewritten: some
// million messages of ordinary headers fit.
constexpr std::size_t kLargestFile = std::size_t(256) << 20;

Digest Sha256(std::string_view bytes) {
  Digest digest{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
  return digest;
}

std::string Hex(const Digest& digest) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

// The bytes of the regular file at path, at most kLargestFile of them. The
// open never waits: a FIFO or a device planted at the path gives nothing.
std::optional<std::string> ReadRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> bytes;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && std::size_t(info.st_size) <= kLargestFile) {
    bytes.emplace(std::size_t(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes->size()) {
      const ssize_t n = read(fd, bytes->data() + done, bytes->size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += std::size_t(n);
    }
    if (done != bytes->size()) bytes.reset();
  }
  close(fd);
  return bytes;
}

}  // namespace

std::string CacheDirectory() { return UserDirectory("XDG_CACHE_HOME", ".cache"); }

std::string CacheFilePath(std::string_view key) { return CacheDirectory() + "/" + Hex(Sha256(key)); }

std::optional<std::string> ReadCacheFile(std::string_view key) {
  std::optional<std::string> bytes = ReadRegularFile(CacheFilePath(key));
  if (!bytes || bytes->size() < Digest().size()) return std::nullopt;
  const std::size_t body = bytes->size() - Digest().size();
  const Digest digest = Sha256(std::string_view(*bytes).substr(0, body));
  if (bytes->compare(body, digest.size(), reinterpret_cast<const char*>(digest.data()), digest.size()) != 0) {
    return std::nullopt;
  }
  bytes->resize(body);
  return bytes;
}

bool WriteCacheFile(std::string_view key, std::string_view bytes) {
  if (!MakeDirectories(CacheDirectory())) return false;
  const Digest digest = Sha256(bytes);
  std::string sealed(bytes);
  sealed.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  // A file cut by a crash fails its digest and is ignored: no need to wait
  // for the disk.
  return ReplaceFile(CacheFilePath(key), sealed, 0600, Durability::Unsynced);
}
