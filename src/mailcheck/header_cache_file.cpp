#include "mailcheck/header_cache_file.h"

#include "platform/core/store/cache_file.h"

std::optional<HeaderCache> LoadHeaderCacheFile(const CacheOwner& owner) {
  std::optional<std::string> bytes = ReadCacheFile(CacheFileKey(owner));
  if (!bytes) return std::nullopt;
  std::optional<HeaderCache> cache = HeaderCache::Deserialize(*bytes);
  if (!cache || !(cache->Owner() == owner)) return std::nullopt;
  return cache;
}

bool SaveHeaderCacheFile(const HeaderCache& cache) {
  return WriteCacheFile(CacheFileKey(cache.Owner()), cache.Serialize());
}
