/*
 * Moves a header cache between the check record and its owner's file: LoadKnownHeaders fills the
 * record before a check, SaveKnownHeaders stores it afterwards, and both name the file by
 * CacheFileKey.
 */
#include "mailcheck/header_cache_file.h"

#include "mailcheck/fast_check.h"
#include "mailcheck/mail_check.h"
#include "platform/core/store/cache_file.h"
#include "settings/settings_record.h"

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

void LoadKnownHeaders(MailCheck* check) {
  if (!Settings.FastCheck) return;
  const CacheOwner owner = CheckOwner(*check);
  if (check->lastCheckHeaders && check->lastCheckHeaders->Owner() == owner) return;
  // A load that gives none still overwrites the field, so another owner's results never stay in
  // the record.
  check->lastCheckHeaders = LoadHeaderCacheFile(owner);
}

void SaveKnownHeaders(const MailCheck& check) {
  // Unchanged results cost no write.
  if (check.error == CHECKERR_NONE && check.fast.resultsChanged && check.lastCheckHeaders) {
    SaveHeaderCacheFile(*check.lastCheckHeaders);
  }
}
