// The reply reader fed bytes directly, as a receive would bring them.
#include "mailcheck/reply_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

namespace {

// A status other than Complete is reported here, but the test goes on with whatever the line
// holds, so later failures may follow from the first.
std::string Line(ReplyReader& reader, std::size_t limit = kReplyLimit) {
  std::string line;
  EXPECT_EQ(reader.ReadLine(limit, &line), ReplyStatus::Complete);
  return line;
}

std::string Block(ReplyReader& reader) {
  std::string block;
  EXPECT_EQ(reader.ReadBlock(&block).status, ReplyStatus::Complete);
  return block;
}

TEST(ReplyReaderTest, OneFeedHoldsSeveralRepliesOfBothKinds) {
  ReplyReader reader;
  // "+OK\r\n" may be a finished line or the start of a block, and the bytes do not tell which. The
  // caller has to ask for each reply in its own kind, here line, block, block, line.
  reader.Feed("+OK 2 40\r\n+OK\r\nFrom: a\r\n.\r\n+OK\r\n.\r\n+OK bye\r\n");
  EXPECT_EQ(Line(reader), "+OK 2 40\r\n");
  EXPECT_EQ(Block(reader), "+OK\r\nFrom: a\r\n.\r\n");
  EXPECT_EQ(Block(reader), "+OK\r\n.\r\n");
  EXPECT_EQ(Line(reader), "+OK bye\r\n");
  std::string rest;
  // With all replies taken, a further read must wait for more bytes rather than hand out an empty
  // line.
  EXPECT_EQ(reader.ReadLine(kReplyLimit, &rest), ReplyStatus::Incomplete);
  EXPECT_TRUE(reader.Held().empty());
}

TEST(ReplyReaderTest, RepliesFedByteByByteComeOutWhole) {
  // The second block has dots that must not end it: one at the end of "B: ." and a stuffed one
  // that starts "..x".
  const std::vector<std::string> sent = {"+OK 2 40\r\n", "+OK\r\nA: 1\r\n\r\n.\r\n", "+OK\r\n",
                                         "+OK 9 octets\r\nB: .\r\n..x\r\n.\r\n"};
  ReplyReader reader;
  std::vector<std::string> read;
  std::string reply;
  for (const std::string& bytes : sent) {
    for (char c : bytes) {
      reader.Feed(std::string_view(&c, 1));
      // The replies in `sent` alternate between line and block, so the number already read gives
      // the kind of the next: 0 and 2 are lines, 1 and 3 are blocks.
      bool line = read.size() % 2 == 0;
      ReplyStatus status = line ? reader.ReadLine(kReplyLimit, &reply) : reader.ReadBlock(&reply).status;
      if (status == ReplyStatus::Complete) read.push_back(reply);
      else ASSERT_EQ(status, ReplyStatus::Incomplete);
    }
  }
  EXPECT_EQ(read, sent);
}

TEST(ReplyReaderTest, BlockEndSplitOverFeedsIsFound) {
  ReplyReader reader;
  std::string block;
  // The end of the block arrives in four pieces, cut after the first CR, after the dot and after
  // the second CR. The reader must recognise it across feeds and not report it early.
  for (const char* part : {"+OK\r\nA: 1\r", "\n.", "\r"}) {
    reader.Feed(part);
    EXPECT_EQ(reader.ReadBlock(&block).status, ReplyStatus::Incomplete);
  }
  reader.Feed("\n+OK");
  BlockRead read = reader.ReadBlock(&block);
  EXPECT_EQ(read.status, ReplyStatus::Complete);
  // 5 bytes of status line, 6 of "A: 1\r\n" and 3 of the dot line make 14; the "+OK" behind them
  // belongs to the next reply.
  EXPECT_EQ(read.length, 14u);
  EXPECT_EQ(block, "+OK\r\nA: 1\r\n.\r\n");
  EXPECT_EQ(reader.Held(), "+OK");
}

TEST(ReplyReaderTest, BlockLengthCountsOnlyOnceTheStatusLineIsPositive) {
  ReplyReader reader;
  std::string block;
  reader.Feed("+OK 12");
  EXPECT_EQ(reader.ReadBlock(&block).length, 0u);
  reader.Feed(" octets\r\nA:");
  // "+OK 12 octets\r\n" is 15 bytes and "A:" adds 2. Before the status line had ended, the same
  // call gave 0.
  EXPECT_EQ(reader.ReadBlock(&block).length, 17u);
}

TEST(ReplyReaderTest, NegativeStatusDropsOnlyItsLine) {
  ReplyReader reader;
  reader.Feed("-ERR no such message\r\n+OK bye\r\n");
  std::string block;
  // A negative reply has no body, so a reader that went on looking for a dot line would swallow
  // the "+OK bye" that follows.
  EXPECT_EQ(reader.ReadBlock(&block).status, ReplyStatus::NotPositive);
  EXPECT_EQ(Line(reader), "+OK bye\r\n");
}

TEST(ReplyReaderTest, NulBytesAreDropped) {
  ReplyReader reader;
  // The length is given because a plain literal would end at its first NUL. The 15 bytes include
  // three NULs, one inside a line and two between lines.
  reader.Feed(std::string("+OK\0 a\r\n\0\0+OK\r\n", 15));
  EXPECT_EQ(Line(reader), "+OK a\r\n");
  EXPECT_EQ(Line(reader), "+OK\r\n");
}

struct LimitCase {
  const char* name;
  std::string bytes;
  std::size_t limit;
  ReplyStatus status;
};

class ReadLineLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(ReadLineLimitTest, LineIsJudgedByItsLengthWithTheLineEnd) {
  ReplyReader reader;
  reader.Feed(GetParam().bytes);
  std::string line;
  EXPECT_EQ(reader.ReadLine(GetParam().limit, &line), GetParam().status);
}

// The two bytes of the line end count: 3 + 507 + 2 is exactly 512 and passes, while one more x
// makes 513 and fails. Without a line end, 512 bytes may still wait for more, but 513 are already
// too long. "+OK 1\r\n" is 7 bytes against a limit of 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLineLimitTest,
    testing::Values(LimitCase{"ExactlyTheLimit", "+OK" + std::string(507, 'x') + "\r\n", 512, ReplyStatus::Complete},
                    LimitCase{"LineEndJustPast", "+OK" + std::string(508, 'x') + "\r\n", 512, ReplyStatus::TooLong},
                    LimitCase{"NoEndYetButTooLong", std::string(513, 'x'), 512, ReplyStatus::TooLong},
                    LimitCase{"NoEndYetWithinTheLimit", std::string(512, 'x'), 512, ReplyStatus::Incomplete},
                    LimitCase{"SmallBuffer", "+OK 1\r\n", 6, ReplyStatus::TooLong}),
    CaseName());

TEST(ReplyReaderTest, RestOfAnOverLongLineIsSkippedAsItArrives) {
  ReplyReader reader;
  reader.Feed("+OK " + std::string(700, 'x'));
  std::string line;
  EXPECT_EQ(reader.ReadLine(kReplyLimit, &line), ReplyStatus::TooLong);
  // No read happens between this feed and the check of Held, so Feed itself must drop the bytes
  // while a skip is pending. Otherwise an endless line would pile up in memory.
  reader.Feed(std::string(400, 'y'));
  EXPECT_TRUE(reader.Held().empty());
  // The skip ends with this line end, and only what comes after it counts as a reply.
  reader.Feed("y\r\n+OK next\r\n");
  EXPECT_EQ(Line(reader), "+OK next\r\n");
}

TEST(ReplyReaderTest, OverLongLineWithItsEndLeavesTheNextReply) {
  ReplyReader reader;
  reader.Feed("+OK " + std::string(600, 'x') + "\r\n+OK next\r\n");
  std::string line;
  // The line end is already held, so only this line goes and no skip may stay pending, or the next
  // reply would be lost.
  EXPECT_EQ(reader.ReadLine(kReplyLimit, &line), ReplyStatus::TooLong);
  EXPECT_EQ(Line(reader), "+OK next\r\n");
}

TEST(ReplyReaderTest, StatusLineOverTheLimitDropsEverything) {
  ReplyReader reader;
  reader.Feed("+OK " + std::string(600, 'x') + "\r\n.\r\n");
  std::string block;
  EXPECT_EQ(reader.ReadBlock(&block).status, ReplyStatus::TooLong);
  // Unlike ReadLine, a block read with an over-long status line keeps nothing, not even the bytes
  // after that line.
  EXPECT_TRUE(reader.Held().empty());
}

TEST(ReplyReaderTest, ListingOverItsLimitFailsAndKeepsWhatFollowsIt) {
  ReplyReader reader;
  const std::string big = "+OK\r\n" + std::string(100, 'x') + "\r\n.\r\n";
  reader.Feed(big + "+OK bye\r\n");
  std::string block;
  // A plain number as limit makes an over-long block fail, where BlockLimit(20, true) below cuts
  // it. The reply is 5 + 100 + 2 + 3 = 110 bytes, and all 110 are consumed so that the next reply
  // can be read.
  BlockRead read = reader.ReadBlock(&block, 100);
  EXPECT_EQ(read.status, ReplyStatus::TooLong);
  EXPECT_EQ(read.length, big.size());
  EXPECT_EQ(Line(reader), "+OK bye\r\n");
}

// `skipped` counts the bytes of the reply behind the kept lines, its final dot line included.
struct CutCase {
  const char* name;
  std::vector<std::string> feeds;  // the reply, then "+OK next\r\n"
  std::string block;               // what the cut reply gives
  std::size_t skipped;
};

class BlockCutTest : public testing::TestWithParam<CutCase> {};

// Limit 20: "+OK\r\nA: 1\r\nB: 22\r\n" is 18 bytes.
TEST_P(BlockCutTest, KeepsTheLinesWithinTheLimitAndSkipsToTheEnd) {
  ReplyReader reader;
  std::string block;
  BlockRead read;
  for (const std::string& feed : GetParam().feeds) {
    reader.Feed(feed);
    // Once the block is complete, the remaining feeds only deliver "+OK next"; another ReadBlock
    // would take that line for the start of a block.
    if (read.status == ReplyStatus::Complete) continue;
    ASSERT_EQ(read.status, ReplyStatus::Incomplete);
    read = reader.ReadBlock(&block, BlockLimit(20, true));
    EXPECT_LE(reader.Held().size(), 20u + feed.size()) << "skipped bytes are let go";
  }
  ASSERT_EQ(read.status, ReplyStatus::Complete);
  EXPECT_EQ(block, GetParam().block);
  EXPECT_EQ(read.skipped, GetParam().skipped);
  // The length stops at the limit of 20, even though the kept lines are only 18 or 11 bytes and
  // the reply is longer.
  EXPECT_EQ(read.length, 20u);
  EXPECT_EQ(Line(reader), "+OK next\r\n");
}

// Only whole lines are kept. In the first case "C: 333\r\n", the empty line and the dot line are
// skipped, 8 + 2 + 3 = 13 bytes. With nothing but the dot line left the reply is 21 bytes, still
// over 20, so those 3 go. "B: 22222\r\n" would end at byte 21, so it goes as a whole: 10 + 2 + 3 =
// 15.
INSTANTIATE_TEST_SUITE_P(
    Replies, BlockCutTest,
    testing::Values(
        CutCase{"InOneFeed", {"+OK\r\nA: 1\r\nB: 22\r\nC: 333\r\n\r\n.\r\n+OK next\r\n"},
                "+OK\r\nA: 1\r\nB: 22\r\n", 13},
        CutCase{"ByteByByte",
                [] {
                  std::vector<std::string> feeds;
                  for (char c : std::string("+OK\r\nA: 1\r\nB: 22\r\nC: 333\r\n\r\n.\r\n+OK next\r\n")) feeds.emplace_back(1, c);
                  return feeds;
                }(),
                "+OK\r\nA: 1\r\nB: 22\r\n", 13},
        CutCase{"EndRightAfterTheKeptLines", {"+OK\r\nA: 1\r\nB: 22\r\n", ".\r\n+OK next\r\n"},
                "+OK\r\nA: 1\r\nB: 22\r\n", 3},
        CutCase{"LineAcrossTheLimitGoes", {"+OK\r\nA: 1\r\nB: 22222\r\n", "\r\n.\r\n+OK next\r\n"},
                "+OK\r\nA: 1\r\n", 15},
        CutCase{"EndSplitWhileSkipping",
                {"+OK\r\nA: 1\r\nB: 22\r\n" + std::string(100, 'y'), "\r", "\n.", "\r", "\n+OK next\r\n"},
                "+OK\r\nA: 1\r\nB: 22\r\n", 105},
        CutCase{"DotStuffedLinesAreNoEnd",
                {"+OK\r\nA: 1\r\nB: 22\r\n..\r\n", "..x\r\n.\r\n+OK next\r\n"},
                "+OK\r\nA: 1\r\nB: 22\r\n", 12}),
    CaseName());

TEST(ReplyReaderTest, TheReplyAfterACutReplyIsReadWhole) {
  ReplyReader reader;
  std::string block;
  reader.Feed("+OK\r\nA: 1\r\n" + std::string(40, 'z') + "\r\n.\r\n+OK\r\nB: 2\r\n.\r\n");
  // 40 z, their line end and the dot line make 45 skipped bytes. The next block is 14 bytes,
  // within the limit, so it comes with its dot line, which a cut block lacks.
  EXPECT_EQ(reader.ReadBlock(&block, BlockLimit(20, true)).skipped, 45u);
  EXPECT_EQ(block, "+OK\r\nA: 1\r\n");
  BlockRead read = reader.ReadBlock(&block, BlockLimit(20, true));
  EXPECT_EQ(read.status, ReplyStatus::Complete);
  EXPECT_EQ(read.skipped, 0u);
  EXPECT_EQ(block, "+OK\r\nB: 2\r\n.\r\n");
}

TEST(ReplyReaderTest, BlockOfExactlyTheLimitIsTaken) {
  ReplyReader reader;
  // The 10 bytes taken off are the status line with 5, the line end after the x with 2 and the dot
  // line with 3.
  const std::string headers(kHeaderBlockLimit - 10, 'x');
  reader.Feed("+OK\r\n" + headers + "\r\n.\r\n");
  EXPECT_EQ(Block(reader).size(), kHeaderBlockLimit);
}

TEST(ReplyReaderTest, ClearForgetsHeldBytesAndTheSkip) {
  ReplyReader reader;
  reader.Feed(std::string(600, 'x'));
  std::string line;
  EXPECT_EQ(reader.ReadLine(kReplyLimit, &line), ReplyStatus::TooLong);
  // Without this the "+OK\r\n" fed next would be dropped as the rest of the over-long line.
  reader.Clear();
  reader.Feed("+OK\r\n");
  EXPECT_EQ(Line(reader), "+OK\r\n");
  reader.Feed("+OK\r\nA: 1");
  std::string block;
  EXPECT_EQ(reader.ReadBlock(&block).status, ReplyStatus::Incomplete);
  // Drops a half-read block as well; otherwise "-ERR" would be appended to "A: 1" and read as part
  // of it.
  reader.Clear();
  reader.Feed("-ERR\r\n");
  EXPECT_EQ(reader.ReadBlock(&block).status, ReplyStatus::NotPositive);
}

}  // namespace
