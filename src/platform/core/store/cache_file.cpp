#include "platform/core/store/cache_file.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>

#include "platform/core/store/internal/file_replace.h"
#include "platform/core/store/user_folder.h"

namespace {

using Digest = std::array<unsigned char, 32>;

// Larger files are refused unread, like damaged ones, and rewritten: some
// million messages of ordinary headers fit.
constexpr std::size_t kLargestFile = std::size_t(256) << 20;

// Bytes a write gathers before it hands them to the file.
constexpr std::size_t kWriteBuffer = std::size_t(64) << 10;

std::string_view AsText(const Digest& digest) {
  return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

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

// The whole regular file at path, mapped, at most kLargestFile bytes. The
// open never waits: a FIFO or a device planted at the path gives nothing.
std::optional<CacheFileBytes> MapRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<CacheFileBytes> bytes;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= off_t(Digest().size()) &&
      std::size_t(info.st_size) <= kLargestFile) {
    const std::size_t size = std::size_t(info.st_size);
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      madvise(map, size, MADV_SEQUENTIAL);
      bytes.emplace(map, size);
    }
  }
  close(fd);
  return bytes;
}

// Gathers the pieces of a file, writes them out a buffer at a time and
// seals them with their digest; a failed write stops every later one.
class SealedWriter {
 public:
  explicit SealedWriter(int fd) : fd_(fd), digest_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    ok_ = digest_ && EVP_DigestInit_ex(digest_.get(), EVP_sha256(), nullptr) == 1;
    buffer_.reserve(kWriteBuffer);
  }

  void Put(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > kWriteBuffer) Flush();
    if (bytes.size() < kWriteBuffer) {
      buffer_ += bytes;
    } else {
      Write(bytes);
    }
  }

  bool Finish() {
    Flush();
    Digest digest{};
    unsigned int length = 0;
    ok_ = ok_ && EVP_DigestFinal_ex(digest_.get(), digest.data(), &length) == 1 && WriteAll(fd_, AsText(digest));
    return ok_;
  }

 private:
  void Flush() {
    Write(buffer_);
    buffer_.clear();
  }
  void Write(std::string_view bytes) {
    ok_ = ok_ && EVP_DigestUpdate(digest_.get(), bytes.data(), bytes.size()) == 1 && WriteAll(fd_, bytes);
  }

  int fd_;
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> digest_;
  std::string buffer_;
  bool ok_ = false;
};

}  // namespace

CacheFileBytes::~CacheFileBytes() {
  if (map_) munmap(const_cast<void*>(map_), mapped_);
}

std::string_view CacheFileBytes::Bytes() const {
  return {static_cast<const char*>(map_), mapped_ - Digest().size()};
}

std::string CacheDirectory() { return UserDirectory("XDG_CACHE_HOME", ".cache"); }

std::string CacheFilePath(std::string_view key) { return CacheDirectory() + "/" + Hex(Sha256(key)); }

std::optional<CacheFileBytes> ReadCacheFile(std::string_view key) {
  std::optional<CacheFileBytes> file = MapRegularFile(CacheFilePath(key));
  if (!file) return std::nullopt;
  const std::string_view body = file->Bytes();
  const std::string_view seal(body.data() + body.size(), Digest().size());
  if (AsText(Sha256(body)) != seal) return std::nullopt;
  return file;
}

bool WriteCacheFile(std::string_view key, const std::function<void(const CacheBytesSink&)>& produce) {
  if (!MakeDirectories(CacheDirectory())) return false;
  // A file cut by a crash fails its digest and is ignored: no need to wait
  // for the disk.
  return ReplaceFileBy(
      CacheFilePath(key),
      [&produce](int fd) {
        SealedWriter writer(fd);
        produce([&writer](std::string_view bytes) { writer.Put(bytes); });
        return writer.Finish();
      },
      0600, Durability::Unsynced);
}
