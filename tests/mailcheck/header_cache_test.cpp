// The id -> header result cache and its file form.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "mailcheck/header_cache.h"
#include "resources/texts.h"

namespace {

const CacheOwner kOwner{"pop.example.jp", 110, "taro", 1};

HeaderResult Result(int n) {
  HeaderResult r;
  r.name = "\x91\xbe\x98Y " + std::to_string(n);  // 太郎
  r.address = "taro" + std::to_string(n) + "@example.jp";
  r.subject = "subject " + std::to_string(n);
  r.identity = "<" + std::to_string(n) + "@example.jp>";
  return r;
}

HeaderCache Filled(int count) {
  HeaderCache cache(kOwner);
  for (int n = count; n >= 1; --n) cache.Add("uid" + std::to_string(n), Result(n));
  return cache;
}

TEST(HeaderCacheTest, FindsEveryStoredResultBeforeAndAfterSealing) {
  HeaderCache cache = Filled(50);
  HeaderResult bare;  // no From and no Subject line
  bare.identity = "key";
  HeaderResult empty;  // empty texts are not missing ones
  empty.name = "";
  empty.address = "";
  empty.subject = "";
  cache.Add("bare", bare);
  cache.Add("empty", empty);
  for (bool sealed : {false, true}) {
    SCOPED_TRACE(sealed ? "sealed" : "growing");
    if (sealed) cache.Seal();
    for (int n = 1; n <= 50; ++n) EXPECT_EQ(cache.Find("uid" + std::to_string(n)), Result(n)) << n;
    EXPECT_EQ(cache.Find("bare"), bare);
    EXPECT_EQ(cache.Find("empty"), empty);
    EXPECT_FALSE(cache.Find("uid51"));
    EXPECT_FALSE(cache.Find("uid"));
    EXPECT_FALSE(cache.Find(""));
  }
}

// A cache larger than one block of texts, grown and then merged both ways a
// check merges: new mail after the known messages (Extend), and a listing
// that lost some and gained others (Gather). Every record keeps its texts and
// its place in the order, through the file form as well.
TEST(HeaderCacheTest, GrowingAndMergedCachesKeepEveryTextInOrder) {
  auto uid = [](int n) { return "uid" + std::to_string(n); };
  auto big = [](int n) {
    HeaderResult r = Result(n);
    r.subject = std::string(300 + n % 7, char('a' + n % 26));  // some 1,000 records a block
    return r;
  };
  auto cacheOf = [&](int from, int to) {
    HeaderCache cache(kOwner);
    for (int n = from; n <= to; ++n) cache.Add(uid(n), big(n));
    cache.Seal();
    return cache;
  };
  auto expectHolds = [&](const HeaderCache& cache, const std::vector<int>& numbers) {
    ASSERT_EQ(cache.Size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      ASSERT_EQ(cache.IdAt(i), uid(numbers[i])) << i;
      ASSERT_EQ(cache.ResultAt(i), big(numbers[i])) << i;
      ASSERT_EQ(cache.Find(uid(numbers[i])), big(numbers[i])) << i;
    }
    auto back = HeaderCache::Deserialize(cache.Serialize());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Serialize(), cache.Serialize());
  };
  std::vector<int> all;
  for (int n = 1; n <= 5000; ++n) all.push_back(n);

  HeaderCache known = cacheOf(1, 4990);
  known.Extend(cacheOf(4991, 5000));
  expectHolds(known, all);

  std::vector<std::string> kept;
  std::vector<int> listed;
  for (int n = 2; n <= 5000; n += 3) listed.push_back(n);
  for (int n = 6001; n <= 6100; ++n) listed.push_back(n);
  for (int n : listed) kept.push_back(uid(n));
  const std::vector<std::string_view> uids(kept.begin(), kept.end());
  expectHolds(HeaderCache::Gather(kOwner, uids, cacheOf(6001, 6100), &known), listed);
}

TEST(HeaderCacheTest, FileFormReadsBackWholeOrNotAtAll) {
  HeaderCache cache = Filled(20);
  HeaderResult bare;
  bare.identity = "key";
  cache.Add("bare", bare);
  cache.Seal();
  const std::string bytes = cache.Serialize();
  auto back = HeaderCache::Deserialize(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Owner(), kOwner);
  EXPECT_EQ(back->Size(), 21u);
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(back->Find("uid" + std::to_string(n)), Result(n));
  EXPECT_EQ(back->Find("bare"), bare);
  EXPECT_EQ(back->Serialize(), bytes);

  for (std::size_t length = 0; length < bytes.size(); ++length) {
    ASSERT_FALSE(HeaderCache::Deserialize(bytes.substr(0, length))) << "cut to " << length;
  }
  EXPECT_FALSE(HeaderCache::Deserialize(bytes + "x"));
  std::string otherVersion = bytes;
  otherVersion[otherVersion.find("Version") + 8] ^= 1;
  EXPECT_FALSE(HeaderCache::Deserialize(otherVersion));
  std::string otherFormat = bytes;
  otherFormat[0] = 'z';
  EXPECT_FALSE(HeaderCache::Deserialize(otherFormat));
}

// The records keep the order they were added in (the listing's), beside the
// look-up by id, and the file keeps both and the mailbox size.
TEST(HeaderCacheTest, KeepsItsOrderAndMailboxSizeThroughTheFile) {
  HeaderCache cache = Filled(30);  // uid30 first
  cache.SetMailboxSize(std::uint64_t(5) << 32 | 7);
  cache.Seal();
  auto back = HeaderCache::Deserialize(cache.Serialize());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->MailboxSize(), std::uint64_t(5) << 32 | 7);
  for (const HeaderCache* c : {&cache, &*back}) {
    for (int n = 30; n >= 1; --n) {
      EXPECT_EQ(c->IdAt(std::size_t(30 - n)), "uid" + std::to_string(n));
      EXPECT_EQ(c->ResultAt(std::size_t(30 - n)), Result(n));
      EXPECT_EQ(c->Find("uid" + std::to_string(n)), Result(n));
    }
  }
  cache.SetMailboxSize(std::nullopt);
  back = HeaderCache::Deserialize(cache.Serialize());
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->MailboxSize());
}

// A file of the first form, written before the mailbox size was kept, still
// serves by id; its size is not known.
TEST(HeaderCacheTest, FileOfTheFirstFormReadsWithoutAMailboxSize) {
  HeaderCache cache = Filled(5);
  cache.SetMailboxSize(500);
  cache.Seal();
  std::string bytes = cache.Serialize();
  const std::size_t sizeField = 20 + 4 + sizeof texts::kVersionStamp - 1 + 4 + kOwner.host.size() + 4 + 4 +
                                kOwner.user.size() + 4;
  bytes.erase(sizeField, 12);
  bytes.replace(0, 20, "ZUPO header cache 1\n");
  auto back = HeaderCache::Deserialize(bytes);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->MailboxSize());
  EXPECT_EQ(back->Size(), 5u);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(back->Find("uid" + std::to_string(n)), Result(n));
  bytes.replace(0, 20, "ZUPO header cache 3\n");
  EXPECT_FALSE(HeaderCache::Deserialize(bytes));
}

TEST(HeaderCacheTest, FileWithARepeatedIdIsRefused) {
  HeaderCache twice(kOwner);
  twice.Add("same", Result(1));
  twice.Add("same", Result(2));
  EXPECT_FALSE(HeaderCache::Deserialize(twice.Serialize()));
}

TEST(HeaderCacheTest, OwnersDifferInTheirFileKeys) {
  const CacheOwner others[] = {{"pop.example.jp", 995, "taro", 1},
                               {"pop.example.jp", 110, "hanako", 1},
                               {"pop.example.com", 110, "taro", 1},
                               {"pop.example.jp1", 10, "taro", 1}};
  for (const CacheOwner& other : others) EXPECT_NE(CacheFileKey(other), CacheFileKey(kOwner));
  CacheOwner otherSpool = kOwner;
  otherSpool.spoolCode = 3;  // the same file, found stale by its owner
  EXPECT_EQ(CacheFileKey(otherSpool), CacheFileKey(kOwner));
  EXPECT_NE(otherSpool, kOwner);
}

TEST(HeaderCacheTest, CostsFewBytesPerMessageBeyondItsTexts) {
  constexpr int kMessages = 10000;
  HeaderCache cache = Filled(kMessages);
  cache.Seal();
  EXPECT_LT(cache.OverheadBytes() / kMessages, 200u);
}

}  // namespace
