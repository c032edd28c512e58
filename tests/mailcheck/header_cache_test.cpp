// The id -> header result cache and its file form.
#include <gtest/gtest.h>

#include <string>

#include "mailcheck/header_cache.h"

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
