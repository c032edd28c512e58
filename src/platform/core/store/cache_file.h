// Files of cached data in $XDG_CACHE_HOME/zupo (default ~/.cache/zupo), one
// per key. A file is created readable and writable by its owner only,
// written atomically and sealed with a SHA-256 of its contents, so a reader
// gets back exactly the bytes last written, or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// $XDG_CACHE_HOME/zupo, by default ~/.cache/zupo.
std::string CacheDirectory();

// The path of the file that holds the bytes stored under key: its name is
// the SHA-256 of the key in hex, so any key gives a plain file name.
std::string CacheFilePath(std::string_view key);

// The bytes last stored under key; none when there is no such file or it is
// damaged, cut, or too large to be one of ours.
std::optional<std::string> ReadCacheFile(std::string_view key);

// Replaces the file of key with bytes; false when it could not be written
// (the old file, if any, then stays as it was).
bool WriteCacheFile(std::string_view key, std::string_view bytes);
