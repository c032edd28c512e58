/*
 * Checks how new mail is found by comparing the message ids of the current check with those of the
 * previous one. CountNewMessages gives the number and NewMessageIndices the positions, and both
 * take a null previous table to mean that every message is new. FallbackMessageKey makes a key
 * from three header texts for a message without an id.
 */
#include "mailcheck/message_ids.h"

#include <gtest/gtest.h>

namespace {

// A nullptr puts nothing but still uses up a slot, so the ids after it keep their mailbox
// positions: in {"<a>", nullptr, "<b>"} the last id goes to slot 2.
MessageIdTable Table(std::initializer_list<const char*> ids) {
  MessageIdTable table;
  std::size_t slot = 0;
  for (const char* id : ids) {
    if (id) table.Put(slot, id);
    slot += 1;
  }
  return table;
}

TEST(CountNewMessagesTest, WithoutPreviousTableEveryMessageIsNew) {
  MessageIdTable current = Table({"<a>", "<b>"});
  EXPECT_EQ(CountNewMessages(&current, nullptr, 2), 2);
  EXPECT_EQ(CountNewMessages(nullptr, nullptr, 0), 0);
}

TEST(CountNewMessagesTest, EmptyMailboxHasNoNewMail) {
  MessageIdTable previous = Table({"<a>"});
  EXPECT_EQ(CountNewMessages(nullptr, &previous, 0), 0);
}

TEST(CountNewMessagesTest, OrderAndDeletedMessagesDoNotMatter) {
  MessageIdTable previous = Table({"<a>", "<b>", "<c>"});
  MessageIdTable current = Table({"<c>", "<a>"});
  EXPECT_EQ(CountNewMessages(&current, &previous, 2), 0);
  current.push_back("<d>");
  EXPECT_EQ(CountNewMessages(&current, &previous, 3), 1);
}

TEST(CountNewMessagesTest, ComparisonIsExactAndCaseSensitive) {
  MessageIdTable previous = Table({"<A@x>", "<b@x> "});
  MessageIdTable current = Table({"<a@x>", "<b@x>"});
  EXPECT_EQ(CountNewMessages(&current, &previous, 2), 2);
}

// The unfilled slot of the current table is not counted as new, although the message count of 2
// includes it.
TEST(CountNewMessagesTest, EmptySlotsMatchNothing) {
  MessageIdTable previous = Table({nullptr, "<a>"});
  MessageIdTable current = Table({"<a>", nullptr});
  EXPECT_EQ(CountNewMessages(&current, &previous, 2), 0);
  MessageIdTable fresh = Table({"<z>"});
  EXPECT_EQ(CountNewMessages(&fresh, &previous, 1), 1);
}

// The numbers of the new messages, in mailbox order, agree with the count.
TEST(NewMessageIndicesTest, NamesTheNewMessagesInOrder) {
  MessageIdTable previous = Table({"<a>", "<b>"});
  MessageIdTable current = Table({"<c>", "<a>", nullptr, "<d>", "<b>"});
  EXPECT_EQ(NewMessageIndices(&current, &previous, 5), (std::vector<int>{0, 3}));
  EXPECT_EQ(CountNewMessages(&current, &previous, 5), 2);
  EXPECT_EQ(NewMessageIndices(&current, nullptr, 3), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(NewMessageIndices(nullptr, &previous, 0).empty());
}

TEST(FallbackMessageKeyTest, DistinguishesMessagesAndNeverEqualsAnId) {
  std::string key = FallbackMessageKey("a <a@x>", "Mon, 1 Jan 2024", "hi");
  EXPECT_EQ(key, FallbackMessageKey("a <a@x>", "Mon, 1 Jan 2024", "hi"));
  EXPECT_NE(key, FallbackMessageKey("a <a@x>", "Mon, 1 Jan 2024", "hi!"));
  // Both calls join to the same text "ab", so the key must also keep the borders between its
  // parts.
  EXPECT_NE(FallbackMessageKey("a", "b", ""), FallbackMessageKey("a", "", "b"));
  EXPECT_NE(key.front(), '<');
}

}  // namespace
