#include "mailcheck/header_cache_file.h"

#include "mailcheck/fast_check.h"
#include "platform/core/store/cache_file.h"

void LoadHeaderCacheFile(const CacheOwner& owner) {
  LastCheckHeaders.reset();
  std::optional<std::string> bytes = ReadCacheFile(CacheFileKey(owner));
  if (!bytes) return;
  std::optional<HeaderCache> cache = HeaderCache::Deserialize(*bytes);
  if (cache && cache->Owner() == owner) LastCheckHeaders = std::move(cache);
}

bool SaveHeaderCacheFile() {
  if (!LastCheckHeaders) return false;
  return WriteCacheFile(CacheFileKey(LastCheckHeaders->Owner()), LastCheckHeaders->Serialize());
}
