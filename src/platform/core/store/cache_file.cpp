#include "platform/core/store/cache_file.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <iterator>

#include "platform/core/store/internal/file_replace.h"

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

}  // namespace

std::string CacheDirectory() { return UserDirectory("XDG_CACHE_HOME", ".cache"); }

std::string CacheFilePath(std::string_view key) { return CacheDirectory() + "/" + Hex(Sha256(key)); }

std::optional<std::string> ReadCacheFile(std::string_view key) {
  std::ifstream file(CacheFilePath(key), std::ios::binary);
  if (!file) return std::nullopt;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < std::streamoff(Digest().size()) || std::size_t(size) > kLargestFile) return std::nullopt;
  file.seekg(0);
  std::string bytes(std::size_t(size), '\0');
  if (!file.read(bytes.data(), size)) return std::nullopt;
  const std::size_t body = bytes.size() - Digest().size();
  const Digest digest = Sha256(std::string_view(bytes).substr(0, body));
  if (bytes.compare(body, digest.size(), reinterpret_cast<const char*>(digest.data()), digest.size()) != 0) {
    return std::nullopt;
  }
  bytes.resize(body);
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
