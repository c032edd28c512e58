// Files of cached data in $XDG_CACHE_HOME/zupo (default ~/.cache/zupo), one
// per key. A file is created readable and writable by its owner only,
// written atomically and sealed with a SHA-256 of its contents, so a reader
// gets back exactly the bytes last written, or nothing. Neither side holds
// a copy of the whole file: a write streams its bytes out in pieces, a read
// maps the file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// $XDG_CACHE_HOME/zupo, by default ~/.cache/zupo.
std::string CacheDirectory();

// The path of the file that holds the bytes stored under key: its name is
// the SHA-256 of the key in hex, so any key gives a plain file name.
std::string CacheFilePath(std::string_view key);

// The bytes of a cache file, mapped read-only while the object lives. A
// writer never changes a file in place (it replaces it), so the mapping
// stays as it was read.
class CacheFileBytes {
 public:
  CacheFileBytes(const void* map, std::size_t mapped) : map_(map), mapped_(mapped) {}
  CacheFileBytes(CacheFileBytes&& other) noexcept : map_(other.map_), mapped_(other.mapped_) {
    other.map_ = nullptr;
  }
  CacheFileBytes(const CacheFileBytes&) = delete;
  CacheFileBytes& operator=(const CacheFileBytes&) = delete;
  ~CacheFileBytes();

  // The bytes stored, without their seal.
  std::string_view Bytes() const;

 private:
  const void* map_;
  std::size_t mapped_;
};

// The bytes last stored under key; none when there is no such file or it is
// damaged, cut, or too large to be one of ours.
std::optional<CacheFileBytes> ReadCacheFile(std::string_view key);

// Takes the bytes of a cache file piece by piece, in order.
using CacheBytesSink = std::function<void(std::string_view)>;

// Replaces the file of key with the bytes `produce` hands to its sink; false
// when they could not be written (the old file, if any, then stays as it was).
bool WriteCacheFile(std::string_view key, const std::function<void(const CacheBytesSink&)>& produce);
