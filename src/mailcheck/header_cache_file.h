// The header cache of `zupo --check`, kept between runs in one cache file per
// host, port and user.
#pragma once

#include "mailcheck/header_cache.h"

// LastCheckHeaders := the cache stored for this owner; a file that is
// missing, damaged, of another program version or of another owner (or of
// another spool code) leaves it empty, and the next check rewrites it.
void LoadHeaderCacheFile(const CacheOwner& owner);

// Stores LastCheckHeaders in its owner's file; false when there is none or
// the file could not be written.
bool SaveHeaderCacheFile();
