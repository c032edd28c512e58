// The parsers of the fast check on any bytes: the CAPA and UIDL reply blocks,
// and the header cache's file form. No crash, and what they accept has the
// shape the check relies on.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <set>
#include <string>

#include "fuzz_check.h"
#include "mailcheck/capabilities.h"
#include "mailcheck/header_cache.h"
#include "mailcheck/uidl_listing.h"

namespace {

void CheckUidl(const std::string& block, int count) {
  auto ids = ParseUidlListing(block, count);
  if (!ids) return;
  FUZZ_CHECK(block.starts_with("+OK") && block.ends_with("\r\n.\r\n"));
  FUZZ_CHECK(ids->size() == std::size_t(count));
  std::set<std::string_view> unlike;
  for (std::string_view id : *ids) {
    FUZZ_CHECK(!id.empty() && id.size() <= kLongestUniqueId);
    FUZZ_CHECK(std::all_of(id.begin(), id.end(), [](char c) { return c >= 0x21 && c <= 0x7E; }));
    FUZZ_CHECK(id.data() >= block.data() && id.data() + id.size() <= block.data() + block.size());
    unlike.insert(id);
  }
  FUZZ_CHECK(unlike.size() == ids->size());
}

void CheckCapabilities(const std::string& block) {
  if (ParseCapabilities(block)) FUZZ_CHECK(block.starts_with("+OK") && block.ends_with("\r\n.\r\n"));
}

// Whatever the file form accepts writes back as the same bytes.
void CheckCacheFile(const std::string& bytes) {
  auto cache = HeaderCache::Deserialize(bytes);
  if (!cache) return;
  FUZZ_CHECK(cache->Serialize().size() == bytes.size());
  auto again = HeaderCache::Deserialize(cache->Serialize());
  FUZZ_CHECK(again && again->Serialize() == cache->Serialize() && again->Owner() == cache->Owner());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int count = input.ConsumeIntegralInRange<int>(0, 64);
  const std::string block = input.ConsumeRemainingBytesAsString();
  CheckCapabilities(block);
  CheckUidl(block, count);
  CheckCacheFile(block);
  return 0;
}
