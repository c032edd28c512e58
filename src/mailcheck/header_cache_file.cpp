#include "mailcheck/header_cache_file.h"

#include "platform/core/store/cache_file.h"

std::optional<HeaderCache> LoadHeaderCacheFile(const CacheOwner& owner) {
  std::optional<CacheFileBytes> file = ReadCacheFile(CacheFileKey(owner));
  if (!file) return std::nullopt;
  std::optional<HeaderCache> cache = HeaderCache::Deserialize(file->Bytes());
  if (!cache || !(cache->Owner() == owner)) return std::nullopt;
  return cache;
}

bool SaveHeaderCacheFile(const HeaderCache& cache) {
  return WriteCacheFile(CacheFileKey(cache.Owner()),
                        [&cache](const CacheBytesSink& put) { cache.WriteFileForm(put); });
}
