// The fast check's header cache kept between runs, in one cache file per
// host, port and user, which the notifier and `zupo --check` share: each
// check of either loads it when its record holds no results of that owner,
// and a check that changed them writes it anew. A writer replaces the file
// whole (cache_file.h), so of two at once the last one's file stays, and a
// reader sees one file or the other, never a mixture.
#pragma once

#include "mailcheck/header_cache.h"

struct MailCheck;

// The cache stored for this owner, for the check record's lastCheckHeaders;
// none for a file that is missing, damaged, of another program version or of
// another owner (or of another spool code): the next check rewrites it.
std::optional<HeaderCache> LoadHeaderCacheFile(const CacheOwner& owner);

// Stores the cache in its owner's file; false when it could not be written.
bool SaveHeaderCacheFile(const HeaderCache& cache);

// Before a fast check connects: the record takes its owner's file unless it
// already holds that owner's results.
void LoadKnownHeaders(MailCheck* check);

// After a check that ended without error and replaced the results: they go
// to their owner's file. A failed check writes nothing.
void SaveKnownHeaders(const MailCheck& check);
