// The header cache of `zupo --check`, kept between runs in one cache file per
// host, port and user.
#pragma once

#include "mailcheck/header_cache.h"

// The cache stored for this owner, for the check record's lastCheckHeaders;
// none for a file that is missing, damaged, of another program version or of
// another owner (or of another spool code): the next check rewrites it.
std::optional<HeaderCache> LoadHeaderCacheFile(const CacheOwner& owner);

// Stores the cache in its owner's file; false when it could not be written.
bool SaveHeaderCacheFile(const HeaderCache& cache);
