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

// Whatever the file form accepts writes back in the current form: as long as
// it was when it came in that form, one mailbox-size field longer when it came
// in the first form (and then with the size not known); and that reads back.
void CheckCacheFile(const std::string& bytes) {
  auto cache = HeaderCache::Deserialize(bytes);
  if (!cache) return;
  const std::string written = cache->Serialize();
  constexpr std::size_t kSizeField = 3 * 4;
  if (bytes.starts_with("ZUPO header cache 1\n")) {
    FUZZ_CHECK(written.size() == bytes.size() + kSizeField && !cache->MailboxSize());
  } else {
    FUZZ_CHECK(written.size() == bytes.size());
  }
  auto again = HeaderCache::Deserialize(written);
  FUZZ_CHECK(again && again->Serialize() == written && again->Owner() == cache->Owner() &&
             again->MailboxSize() == cache->MailboxSize());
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
