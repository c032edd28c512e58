// The parsers of the CAPA and UIDL replies and of STAT's mailbox size.
#include <gtest/gtest.h>

#include <string>

#include "mailcheck/capabilities.h"
#include "mailcheck/stat_count.h"
#include "mailcheck/uidl_listing.h"

namespace {

// `uidl` and `pipelining` count only where `parsed` is true, because the loop leaves a rejected
// block before comparing them.
struct CapaCase {
  const char* name;
  std::string block;
  bool parsed;
  bool uidl;
  bool pipelining;
};

TEST(CapabilitiesTest, ListedNamesInAnyCaseAndOnlyWellFormedBlocks) {
  // A name ends at the first space, so "UIDL extra" still offers UIDL, while "UIDLX" and " UIDL"
  // do not. A block needs a positive status line, CRLF line ends and a final dot line with nothing
  // after it. An empty listing is still well formed and merely offers nothing.
  const CapaCase cases[] = {
      {"both", "+OK\r\nTOP\r\nUIDL\r\nPIPELINING\r\n.\r\n", true, true, true},
      {"lower case", "+OK Capability list follows\r\nuidl\r\nPipelining\r\n.\r\n", true, true, true},
      {"without PIPELINING", "+OK\r\nUSER\r\nUIDL\r\nSASL PLAIN\r\n.\r\n", true, true, false},
      {"without UIDL", "+OK\r\nPIPELINING\r\nIMPLEMENTATION x\r\n.\r\n", true, false, true},
      {"empty listing", "+OK\r\n.\r\n", true, false, false},
      {"a name with arguments", "+OK\r\nUIDL extra\r\nPIPELINING 5\r\n.\r\n", true, true, true},
      {"names only as whole words", "+OK\r\nUIDLX\r\nXPIPELINING\r\n UIDL\r\n.\r\n", true, false, false},
      {"-ERR", "-ERR unknown command\r\n", false, false, false},
      {"no final dot", "+OK\r\nUIDL\r\n", false, false, false},
      {"bare LF", "+OK\r\nUIDL\nPIPELINING\r\n.\r\n", false, false, false},
      {"bytes after the final dot", "+OK\r\nUIDL\r\n.\r\nUIDL\r\n", false, false, false},
      {"no status line end", "+OK", false, false, false},
  };
  for (const CapaCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto found = ParseCapabilities(c.block);
    ASSERT_EQ(found.has_value(), c.parsed);
    if (!found) continue;
    EXPECT_EQ(found->uidl, c.uidl);
    EXPECT_EQ(found->pipelining, c.pipelining);
  }
}

// The SASL line's mechanisms and LOGIN-DELAY's seconds (a per-user note
// after them passed over); a value that is no number is no delay.
TEST(CapabilitiesTest, SaslMechanismsAndLoginDelay) {
  // The two spaces after SASL must not yield an empty mechanism. Names are kept in the case they
  // were sent, and OffersMechanism ignores case, so "XOAUTH2" finds "xoauth2".
  auto found = ParseCapabilities("+OK\r\nSASL  PLAIN xoauth2 OAUTHBEARER\r\nLOGIN-DELAY 300 USER\r\n.\r\n");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->sasl, (std::vector<std::string>{"PLAIN", "xoauth2", "OAUTHBEARER"}));
  EXPECT_TRUE(OffersMechanism(*found, "XOAUTH2"));
  EXPECT_FALSE(OffersMechanism(*found, "LOGIN"));
  EXPECT_EQ(found->loginDelay, 300);
  // An unreadable delay, one without a value and a missing line all leave the block parsed with no
  // delay, so a bad LOGIN-DELAY does not cost the other capabilities.
  for (const char* block : {"+OK\r\nLOGIN-DELAY soon\r\n.\r\n", "+OK\r\nLOGIN-DELAY\r\n.\r\n", "+OK\r\n.\r\n"}) {
    found = ParseCapabilities(block);
    ASSERT_TRUE(found) << block;
    EXPECT_FALSE(found->loginDelay) << block;
    EXPECT_TRUE(found->sasl.empty()) << block;
  }
}

TEST(UidlListingTest, IdsLandInTheSlotsOfTheirNumbersInAnyOrder) {
  // The number picks the slot, not the line's position: "2 beta" comes first but lands in slot 1,
  // one below its number.
  auto ids = ParseUidlListing("+OK 3 messages\r\n2 beta\r\n1 alpha\r\n3 .dot\r\n.\r\n", 3);
  ASSERT_TRUE(ids);
  ASSERT_EQ(ids->size(), 3u);
  EXPECT_EQ((*ids)[0], "alpha");
  EXPECT_EQ((*ids)[1], "beta");
  EXPECT_EQ((*ids)[2], ".dot");
  // No messages gives an empty list rather than no value, which is kept for a rejected listing.
  auto none = ParseUidlListing("+OK\r\n.\r\n", 0);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  // '~' is 0x7E, the highest byte an id may hold, so this id tests the upper bound of the length
  // and of the byte range at once.
  const std::string longest(kLongestUniqueId, '~');
  EXPECT_TRUE(ParseUidlListing("+OK\r\n1 " + longest + "\r\n.\r\n", 1));
  // A listing line never starts with a dot, stuffed or not.
  EXPECT_FALSE(ParseUidlListing("+OK\r\n..1 x\r\n.\r\n", 1));
}

TEST(UidlListingTest, AnyMisbehaviourRejectsTheWholeListing) {
  struct Case {
    const char* name;
    std::string block;
    int count;
  };
  // Several rows keep as many lines as `count`, so the line count cannot be what rejects them: 1,
  // 1, 2 with a count of 3 fails only for the repeated 1, and 1, 4 with a count of 2 only for the
  // 4. The -ERR row asks for 0 messages, so only its status can reject it.
  const Case cases[] = {
      {"a number missing", "+OK\r\n1 a\r\n3 c\r\n.\r\n", 3},
      {"a number repeated", "+OK\r\n1 a\r\n1 b\r\n2 c\r\n.\r\n", 3},
      {"a number beyond the count", "+OK\r\n1 a\r\n4 d\r\n.\r\n", 2},
      {"number 0", "+OK\r\n0 a\r\n1 b\r\n.\r\n", 2},
      {"more lines than STAT", "+OK\r\n1 a\r\n2 b\r\n3 c\r\n.\r\n", 2},
      {"fewer lines than STAT", "+OK\r\n1 a\r\n.\r\n", 2},
      {"an empty id", "+OK\r\n1 \r\n.\r\n", 1},
      {"no id", "+OK\r\n1\r\n.\r\n", 1},
      {"an id of 71 bytes", "+OK\r\n1 " + std::string(71, 'x') + "\r\n.\r\n", 1},
      {"a space in the id", "+OK\r\n1 a b\r\n.\r\n", 1},
      {"two spaces before the id", "+OK\r\n1  a\r\n.\r\n", 1},
      {"a control byte in the id", "+OK\r\n1 a\tb\r\n.\r\n", 1},
      {"a byte above 0x7E in the id", "+OK\r\n1 a\x80\r\n.\r\n", 1},
      {"a DEL in the id", "+OK\r\n1 a\x7f\r\n.\r\n", 1},
      {"the same id twice", "+OK\r\n1 same\r\n2 same\r\n.\r\n", 2},
      {"a sign before the number", "+OK\r\n+1 a\r\n.\r\n", 1},
      {"a huge number", "+OK\r\n99999999999999999999 a\r\n.\r\n", 1},
      {"-ERR", "-ERR no\r\n", 0},
      {"cut before the final dot", "+OK\r\n1 a\r\n", 1},
      {"bare LF", "+OK\r\n1 a\n.\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ParseUidlListing(c.block, c.count));
  }
}

// The reply to "UIDL n" for n = 3, and the id it gives or none.
TEST(UidlListingTest, OneMessagesLineGivesItsIdOnlyForThatNumber) {
  struct Case {
    std::string reply;
    std::optional<std::string_view> id;
  };
  // Declared ahead of the table because one row's expected id is a view into this string.
  const std::string longest(kLongestUniqueId, '~');
  // The number is compared by value, so "03" answers for message 3, while a reply for 2 or 4 gives
  // none. The line end may be missing, but the id must follow exactly one space and keep to the
  // length and byte rules of the listing.
  const Case cases[] = {
      {"+OK 3 id-c\r\n", "id-c"},
      {"+OK 3 id-c", "id-c"},
      {"+OK 3 " + longest + "\r\n", longest},
      {"+OK 2 id-c\r\n", std::nullopt},
      {"+OK 03 id-c\r\n", "id-c"},
      {"+OK 3\r\n", std::nullopt},
      {"+OK 3 \r\n", std::nullopt},
      {"+OK 3  id-c\r\n", std::nullopt},
      {"+OK 3 id c\r\n", std::nullopt},
      {"+OK 3 " + longest + "x\r\n", std::nullopt},
      {"+OK 3 id\x80\r\n", std::nullopt},
      {"+OK id-c\r\n", std::nullopt},
      {"+OK\r\n", std::nullopt},
      {"-ERR no such message\r\n", std::nullopt},
      {"+OK 4 id-c\r\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(ParseUidlLine(c.reply, 3), c.id);
  }
}

TEST(StatReplyTest, MailboxSizeAfterTheCount) {
  struct Case {
    const char* reply;
    std::optional<std::uint64_t> size;
  };
  // 18446744073709551615 is the largest 64-bit value and still fits; one more must give no size
  // instead of wrapping to 0. 5000000000 shows that sizes beyond 32 bits survive, and that words
  // after the size are passed over. Both the count and the size must follow exactly one space.
  const Case cases[] = {
      {"+OK 3 300\r\n", 300},
      {"+OK 0 0\r\n", 0},
      {"+OK 2 18446744073709551615\r\n", UINT64_MAX},
      {"+OK 2 18446744073709551616\r\n", std::nullopt},
      {"+OK 1000000 5000000000 octets\r\n", 5000000000u},
      {"+OK 3\r\n", std::nullopt},
      {"+OK 3 \r\n", std::nullopt},
      {"+OK 3  300\r\n", std::nullopt},
      {"+OK  3 300\r\n", std::nullopt},
      {"+OK", std::nullopt},
      {"+OK x 300\r\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(StatMailboxSize(c.reply), c.size);
  }
}

}  // namespace
