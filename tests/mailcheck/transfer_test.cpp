/*
 * Runs the POP3 receive functions against scripted sockets, and the trace log against real files.
 * Receiving queues a script and opens the socket that plays it; Line and Block then call
 * ReceiveLine or ReceiveMultiLine until the answer is no longer "not yet". Both pass the same
 * reader_ and progress_ on each call, so what one call leaves over is there for the next, in the
 * order a test makes them. The tests then compare the text, the result and the log. The trace log
 * tests at the end need no socket.
 */
#include "mailcheck/transfer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "mailcheck/trace_log.h"
#include "resources/texts.h"
#include "scripted_sockets.h"
#include "support/case_name.h"
#include "trace_log_capture.h"

namespace {

class TransferTest : public testing::Test {
 protected:
  // A socket that receives these chunks (none: a receive error), then the end.
  SOCKET Receiving(const std::vector<std::optional<std::string>>& chunks) {
    sockets_.scripts.push_back(StreamScript{.chunks = {chunks.begin(), chunks.end()}});
    return socket(AF_INET, SOCK_STREAM, 0);
  }
  // The scripted socket is always ready: a reply not yet there is asked
  // again at once, as the loop would once the socket is ready.
  std::string Line(SOCKET s, int* result = nullptr) {
    // One byte more than the limit leaves room for the closing NUL of a 512-byte reply, as the
    // buffer is returned as a C string.
    char buffer[kReplyLimit + 1];
    int n = kReplyNotYet;
    for (int tries = 0; n == kReplyNotYet && tries < kTries; ++tries) {
      n = ReceiveLine(Connection{log_.log, s, reader_, progress_}, buffer, kReplyLimit);
    }
    if (result) *result = n;
    return buffer;
  }
  // TearDown comes before the members are destroyed, so sockets_ still stands during the cleanup.
  void TearDown() override { WSACleanup(); }

  // Gives nullopt for a failed receive and also when the tries run out, so a test that expects a
  // failure cannot tell the two apart.
  std::optional<std::string> Block(SOCKET s) {
    std::string block;
    ListingOutcome outcome = ListingOutcome::NotYet;
    for (int tries = 0; outcome == ListingOutcome::NotYet && tries < kTries; ++tries) {
      outcome = ReceiveMultiLine(Connection{log_.log, s, reader_, progress_}, &block);
    }
    if (outcome != ListingOutcome::Received) return std::nullopt;
    return block;
  }

  // Bounds the retries: a receive that never finishes fails its test instead of hanging the run.
  static constexpr int kTries = 100;

  TraceLogCapture log_;
  ScriptedSockets sockets_;
  ReplyReader reader_;
  ReceiveProgress progress_;
};

// Right after a command nothing has come, and the first receive waits for
// the socket; a reply that follows earlier bytes (pipelined) receives at
// once: its peer may wait for the acknowledgement that receive gives.
TEST_F(TransferTest, OnlyAReplyRightAfterItsCommandWaitsBeforeItsFirstReceive) {
  SOCKET s = Receiving({"+OK one\r\n", "+OK two\r\n", "+OK three\r\n"});
  char buffer[kReplyLimit + 1];
  // A single call without Line's retries, which would swallow the kReplyNotYet looked for here.
  auto once = [&] { return ReceiveLine(Connection{log_.log, s, reader_, progress_}, buffer, kReplyLimit); };
  EXPECT_EQ(once(), kReplyNotYet);
  EXPECT_EQ(once(), 9);
  EXPECT_EQ(once(), 9) << "the second reply, with no command between";
  EXPECT_STREQ(buffer, "+OK two\r\n");
  // The command sent puts the third reply right after a command again, so its first call must
  // wait; "+OK three" with its line end then counts 11 bytes.
  ASSERT_EQ(SendWithoutWaiting(s, "NOOP\r\n", 6), 6);
  EXPECT_EQ(once(), kReplyNotYet);
  EXPECT_EQ(once(), 11);
}

// Three chunks make one log entry, with the total of 11 bytes and not a count for each chunk.
TEST_F(TransferTest, ReplySplitByTheNetworkIsReadWhole) {
  SOCKET s = Receiving({"+O", "K ready", "\r\n"});
  int n = 0;
  EXPECT_EQ(Line(s, &n), "+OK ready\r\n");
  EXPECT_EQ(n, 11);
  EXPECT_EQ(log_.LogText(), "RECV\n+OK ready\r\n-> 11/512bytes\n\n");
}

TEST_F(TransferTest, BytesAfterTheLineEndBelongToTheNextReply) {
  SOCKET s = Receiving({"+OK one\r\n-ERR t", "wo\r\n"});
  EXPECT_EQ(Line(s), "+OK one\r\n");
  EXPECT_EQ(Line(s), "-ERR two\r\n");
}

// The result is 0 only for a close before the first byte; a close or an error after that gives -1,
// as does a line that is too long.
struct LineFailure {
  const char* name;
  std::vector<std::optional<std::string>> chunks;
  int result;
};

class ReceiveLineFailureTest : public TransferTest, public testing::WithParamInterface<LineFailure> {};

TEST_P(ReceiveLineFailureTest, GivesTheResultAndAnEmptyText) {
  SOCKET s = Receiving(GetParam().chunks);
  int n = 99;
  EXPECT_EQ(Line(s, &n), "");
  EXPECT_EQ(n, GetParam().result);
  // The part of a line that did arrive, such as "+OK", is not traced either: the entry holds the
  // result alone.
  EXPECT_EQ(log_.LogText(), "RECV\n-> " + std::to_string(GetParam().result) + "/512bytes\n\n");
}

// LineEndJustPastTheLimit is 3 + 508 + 2 = 513 bytes, one too many, and so the counterpart of the
// 512-byte reply accepted below.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiveLineFailureTest,
    testing::Values(LineFailure{"ClosedBeforeAnyByte", {}, 0},
                    LineFailure{"ReceiveError", {std::nullopt}, -1},
                    LineFailure{"ErrorInMidLine", {"+OK", std::nullopt}, -1},
                    LineFailure{"ClosedInMidLine", {"+OK no end"}, -1},
                    LineFailure{"LongerThan512Bytes", {"+OK " + std::string(600, 'x') + "\r\n"}, -1},
                    LineFailure{"LineEndJustPastTheLimit", {"+OK" + std::string(508, 'x') + "\r\n"}, -1}),
    CaseName());

TEST_F(TransferTest, ReplyOfExactly512BytesIsAccepted) {
  // 3 + 507 + 2 = 512 bytes, with the line end counted in the limit.
  std::string reply = "+OK" + std::string(507, 'x') + "\r\n";
  SOCKET s = Receiving({reply});
  int n = 0;
  EXPECT_EQ(Line(s, &n), reply);
  EXPECT_EQ(n, 512);
}

// The first chunk, 704 bytes, is already over the limit, but the line ends only in the third.
// Everything up to that line end has to go, or the next command would be answered by a run of y.
TEST_F(TransferTest, RestOfAnOverLongLineDoesNotReachTheNextReply) {
  SOCKET s = Receiving({"+OK " + std::string(700, 'x'), std::string(400, 'y'), "y\r\n+OK next\r\n"});
  int n = 0;
  Line(s, &n);
  EXPECT_LT(n, 0);
  EXPECT_EQ(Line(s), "+OK next\r\n");
}

TEST_F(TransferTest, NulBytesFromTheServerAreDropped) {
  // The explicit lengths keep the NULs, at which a plain literal would stop. The second chunk has
  // nothing but NULs and must count neither as an empty line nor as a close.
  SOCKET s = Receiving({std::string("+OK\0 a\r\n", 8), std::string("\0\0", 2), "+OK\r\n"});
  EXPECT_EQ(Line(s), "+OK a\r\n");
  EXPECT_EQ(Line(s), "+OK\r\n");
}

TEST_F(TransferTest, PassLineReceivedIsMaskedToo) {
  SOCKET s = Receiving({"PASS word\r\n"});
  Line(s);
  // The count is that of the line as received, 11 bytes, whatever the length of the masked text.
  EXPECT_EQ(log_.LogText(), std::string("RECV\n") + texts::kMaskedPassLine + "-> 11/512bytes\n\n");
}

TEST_F(TransferTest, MultiLineReplyIsTracedChunkByChunk) {
  SOCKET s = Receiving({"+OK\r\nFrom: a\r\n", "Subject: b\r\n\r\n.", "\r\n"});
  auto block = Block(s);
  ASSERT_TRUE(block);
  EXPECT_EQ(*block, "+OK\r\nFrom: a\r\nSubject: b\r\n\r\n.\r\n");
  EXPECT_EQ(log_.LogText(),
            "RECV (Multi Line)\r\n+OK\r\nFrom: a\r\nSubject: b\r\n\r\n.\r\n-> 31bytes\n\n");
}

TEST_F(TransferTest, OneChunkWithTheTerminatorNeedsOneReceive) {
  SOCKET s = Receiving({"+OK\r\n.\r\n", "+OK after\r\n"});
  EXPECT_EQ(Block(s), "+OK\r\n.\r\n");
  EXPECT_EQ(Line(s), "+OK after\r\n");
}

// The five bytes of the terminator come in four chunks, so the search for it has to reach back
// over chunk borders.
TEST_F(TransferTest, TerminatorSplitAcrossChunks) {
  SOCKET s = Receiving({"+OK\r\nA: 1\r", "\n.", "\r", "\n"});
  EXPECT_EQ(Block(s), "+OK\r\nA: 1\r\n.\r\n");
}

// A lone "+" is neither accepted nor refused; the status is judged once its line is there.
TEST_F(TransferTest, StatusLineSplitIsJudgedWhenComplete) {
  SOCKET s = Receiving({"+", "OK 1", "20 octets\r\nA: 1\r\n.\r\n"});
  EXPECT_EQ(Block(s), "+OK 120 octets\r\nA: 1\r\n.\r\n");
  EXPECT_EQ(log_.LogText(),
            "RECV (Multi Line)\r\n+OK 120 octets\r\nA: 1\r\n.\r\n-> 25bytes\n\n");
}

// A refusal has no closing dot line. Waiting for one would eat "+OK bye", which belongs to the
// next command. The log is compared before Line adds an entry of its own.
TEST_F(TransferTest, NegativeReplyGivesNoBlockAndTracesOnlyTheMarker) {
  SOCKET s = Receiving({"-ERR no ", "such message\r\n+OK bye\r\n"});
  EXPECT_FALSE(Block(s));
  EXPECT_EQ(log_.LogText(), "RECV (Multi Line)\r\n");
  EXPECT_EQ(Line(s), "+OK bye\r\n");
}

struct BlockFailure {
  const char* name;
  std::vector<std::optional<std::string>> chunks;
};

class ReceiveMultiLineFailureTest : public TransferTest,
                                    public testing::WithParamInterface<BlockFailure> {};

TEST_P(ReceiveMultiLineFailureTest, GivesNoBlock) {
  SOCKET s = Receiving(GetParam().chunks);
  EXPECT_FALSE(Block(s));
}

// In the last case the limit is passed and the connection closes before the final line: the part
// within the limit is then not handed out as a cut block.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiveMultiLineFailureTest,
    testing::Values(BlockFailure{"ClosedBeforeTheEnd", {"+OK\r\nFrom: a\r\n"}},
                    BlockFailure{"ClosedAtOnce", {}},
                    BlockFailure{"ReceiveError", {"+OK\r\n", std::nullopt}},
                    BlockFailure{"ShortStatusThenClose", {"+O"}},
                    BlockFailure{"OtherStatus", {"OK\r\n.\r\n"}},
                    BlockFailure{"StatusLineTooLong", {"+OK " + std::string(600, 'x')}},
                    BlockFailure{"ClosedWhileSkippingPastTheLimit",
                                 {"+OK\r\n", std::string(kHeaderBlockLimit + 10, 'x')}}),
    CaseName());

TEST_F(TransferTest, BlocksBeyond65534BytesAreCountedWhole) {
  // 5 + 3 + 70000 + 2 + 2 + 3 = 70015 bytes, more than 16 bits can count.
  std::string body = "+OK\r\nX: " + std::string(70000, 'x') + "\r\n\r\n.\r\n";
  SOCKET s = Receiving({body});
  auto block = Block(s);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->size(), body.size());
  EXPECT_TRUE(log_.LogText().ends_with("-> " + std::to_string(body.size()) + "bytes\n\n"));
}

// A header block over the limit costs its first MiB: its lines there are
// kept, the rest is skipped to the final line, and the log says so.
TEST_F(TransferTest, HeaderBlockOverTheLimitIsCutAndTheNextReplyStaysInStep) {
  const std::string head = "+OK\r\nFrom: a@x\r\nSubject: big\r\n";
  const std::string filler = "X-Filler: " + std::string(998, 'f') + "\r\n";
  std::vector<std::optional<std::string>> chunks = {head};
  for (int i = 0; i < 2048; ++i) chunks.push_back(filler);  // 2 MiB in 1 KiB receives
  chunks.push_back("\r\n.\r\n+OK 2nd\r\n");
  SOCKET s = Receiving(chunks);
  std::optional<std::string> block = Block(s);
  ASSERT_TRUE(block);
  EXPECT_TRUE(block->starts_with(head));
  EXPECT_LE(block->size(), kHeaderBlockLimit);
  EXPECT_GT(block->size(), kHeaderBlockLimit - filler.size());
  EXPECT_TRUE(block->ends_with(filler)) << "only whole lines are kept";
  // The last 5 bytes are the empty line and the dot line. Here sent is 30 + 2048 * 1010 + 5 =
  // 2068515; with a limit of 1048576, the head and 1038 filler lines fit, 1048410 bytes, and
  // 1020105 are skipped.
  const std::size_t sent = head.size() + 2048 * filler.size() + 5;
  const std::string note = "\n-> cut after " + std::to_string(kHeaderBlockLimit) + "bytes, " +
                           std::to_string(sent - block->size()) + "bytes skipped\n";
  const std::string log = log_.LogText();
  EXPECT_NE(log.find(note + "-> " + std::to_string(block->size()) + "bytes\n\n"), std::string::npos) << log.substr(log.size() - 200);
  EXPECT_LT(log.size(), kHeaderBlockLimit + 200) << "the trace holds the first MiB only";
  EXPECT_EQ(Line(s), "+OK 2nd\r\n");
}

TEST(TraceLogTest, WithLogToFileOffNothingIsCreated) {
  TraceLogCapture log(false);
  log.log.Write("SEND\n");
  EXPECT_FALSE(log.LogExists());
}

// Opening the log a second time must drop "old", so the file holds the latest run only.
TEST(TraceLogTest, LogIsReadableByItsOwnerOnlyAndEmptiedAtOpen) {
  TraceLogCapture log;
  log.log.Write("old\n");
  log.log.Close();
  log.log.Open();
  log.log.Write("new\n");
  EXPECT_EQ(log.LogText(), "new\n");
  struct stat info{};
  ASSERT_EQ(stat((log.Directory() + "/zupo.log").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The log's troubles are kept for the user (--check reports them); the
// writes that follow fail quietly.
TEST(TraceLogTest, AnUncreatableLogIsNotedOnce) {
  TraceLogCapture log(false);
  // The link points to a file that does not exist. Opening must fail rather than create that file
  // through the link, which the check on "elsewhere" confirms.
  std::filesystem::create_symlink(log.Directory() + "/elsewhere", log.Directory() + "/zupo.log");
  log.log.Open();
  log.log.Write("SEND\n");
  EXPECT_STREQ(log.log.Problem(), texts::kLogNotCreated);
  EXPECT_FALSE(std::filesystem::exists(log.Directory() + "/elsewhere"));
  // The trouble belongs to that log: another one of the run starts clean,
  // and so does this one opened again where the file can be made.
  TraceLog other;
  EXPECT_EQ(other.Problem(), nullptr);
  std::filesystem::remove(log.Directory() + "/zupo.log");
  log.log.Open();
  EXPECT_EQ(log.log.Problem(), nullptr);
}

TEST(TraceLogTest, AFailedWriteIsNoted) {
  TraceLogCapture log;
  log.log.Write("RECV\n");
  EXPECT_EQ(log.log.Problem(), nullptr);
  // The file-size limit makes the next write fail as a full disk would.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The limit holds for a whole process, so it is set in a child and the test program can go on
  // writing its own files.
  if (child == 0) {
    // By default this signal would kill the child; when it is ignored, the write returns an error
    // instead.
    signal(SIGXFSZ, SIG_IGN);
    // "RECV" and its newline already fill the 5 bytes, so the next write has no room at all.
    rlimit limit{5, 5};
    setrlimit(RLIMIT_FSIZE, &limit);
    log.log.Write("a line longer than the limit\n");
    // _exit leaves out the destructors and exit handlers the child inherited, which are the
    // parent's to run.
    _exit(log.log.Problem() == texts::kLogNotWritten ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
