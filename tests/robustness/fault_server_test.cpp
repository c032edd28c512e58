// Servers that fail the check in every way a connection can fail: each check
// ends with the right error, closes its connection, keeps no list, and the
// next check against a sound server succeeds in full. Every case runs with
// the plain check and with FastCheck 1, against the same sessions with CAPA
// (UIDL, PIPELINING) and UIDL answered.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "check_fixture.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/stat_count.h"
#include "pop3_script_server/pop3_script_server.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

constexpr int kTimeoutSeconds = 1;
// A greeting this late goes to the working connection: the probe connection
// is gone by then and leaves the session to the next one.
constexpr auto kAfterTheProbe = 200ms;

Pop3Session LateGreeting(std::string bytes) { return Pop3Session().Greeting().ReplyAfter(kAfterTheProbe, std::move(bytes)); }

Pop3Session Greeted() { return Pop3Session().Greeting("+OK ready\r\n"); }
Pop3Session UserTaken() { return Greeted().Expect("USER taro\r\n").Reply("+OK\r\n"); }
Pop3Session Stat(const std::string& reply) { return LoggedIn().Expect("STAT\r\n").Reply(reply); }

const std::string kHeader = "From: Fault <fault@example.jp>\r\nSubject: first\r\nMessage-Id: <fault.1@example.jp>\r\n";

// Bytes of every value but LF, so no line ever ends.
std::string Garbage(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += char((i * 37 + 11) % 256 == '\n' ? 0 : (i * 37 + 11) % 256);
  return bytes;
}

// A header block of `size` bytes in lines of 78.
std::string HugeReply(std::size_t size) {
  std::string reply = "+OK\r\n";
  const std::string line = "X-Filler: " + std::string(66, 'f') + "\r\n";
  while (reply.size() < size) reply += line;
  return reply + "\r\n.\r\n";
}

Pop3Session Trickled() {
  Pop3Session session = Stat("+OK 1 900\r\n");
  session.Expect("TOP 1 0\r\n");
  for (char c : std::string("+OK\r\nFrom: slow <slow@example.jp>\r\n")) session.ReplyAfter(100ms, std::string(1, c));
  return session;
}

// Every header just within the Timeout: each reply is in time, the whole
// check is not (4 x Timeout + 50 ms for each of the 8 messages).
Pop3Session EveryReplyJustInTime() {
  Pop3Session session = Stat("+OK 8 7200\r\n");
  for (int i = 1; i <= 8; ++i) {
    session.Expect("TOP " + std::to_string(i) + " 0\r\n").ReplyAfter(700ms, TopReply(kHeader));
  }
  return session.ExpectAny();
}

struct FaultCase {
  const char* name;
  Pop3Session session;
  int error;            // the error of the first failure, which a failed QUIT keeps
  std::string failure;  // the first failure, as the user is told it
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

const std::string kBadReply = texts::kBadServerReply;

FaultCase Cases[] = {
    {"ClosedBeforeGreeting", LateGreeting("").Close(), CHECKERR_CONNECT, kBadReply},
    {"ClosedInTheGreeting", LateGreeting("+OK rea").Close(), CHECKERR_CONNECT,
     "RECEIVE AFTER CONNECT"},
    {"ClosedAfterUser", Greeted().Expect("USER taro\r\n").Close(), CHECKERR_USER, kBadReply},
    {"ClosedAfterPass", UserTaken().Expect("PASS secret\r\n").Close(), CHECKERR_PASS, kBadReply},
    {"ClosedAfterStat", LoggedIn().Expect("STAT\r\n").Close(), CHECKERR_TRANSACTION, kBadReply},
    {"ClosedAfterTop", Stat("+OK 2 1800\r\n").Expect("TOP 1 0\r\n").Close(), CHECKERR_TRANSACTION,
     "RECEIVE AFTER TOP"},
    {"ClosedMidHeader", Stat("+OK 2 1800\r\n").Expect("TOP 1 0\r\n").Reply("+OK\r\n" + kHeader).CutAfter(40),
     CHECKERR_TRANSACTION, "RECEIVE AFTER TOP"},
    {"ClosedBetweenHeaders",
     Stat("+OK 2 1800\r\n").Expect("TOP 1 0\r\n").Reply(TopReply(kHeader)).Expect("TOP 2 0\r\n").Close(),
     CHECKERR_TRANSACTION, "RECEIVE AFTER TOP"},
    {"ClosedBeforeQuitReply", Stat("+OK 0 0\r\n").Expect("QUIT\r\n").Close(), CHECKERR_TRANSACTION, kBadReply},
    {"ResetMidHeader", Stat("+OK 2 1800\r\n").Expect("TOP 1 0\r\n").Reply("+OK\r\nFrom: Fault").Reset(),
     CHECKERR_TRANSACTION, "RECEIVE AFTER TOP"},
    {"HeaderTrickledPastTheTimeout", Trickled(), CHECKERR_TRANSACTION, "RECEIVE AFTER TOP"},
    {"SilentAfterPass", UserTaken().Expect("PASS secret\r\n"), CHECKERR_PASS, "RECEIVE AFTER PASS"},
    {"GarbageGreeting", LateGreeting(Garbage(4096)).Close(), CHECKERR_CONNECT,
     "RECEIVE AFTER CONNECT"},
    {"GarbageForAHeader", Stat("+OK 1 900\r\n").Expect("TOP 1 0\r\n").Reply(Garbage(3000)).Close(),
     CHECKERR_TRANSACTION, "RECEIVE AFTER TOP"},
    {"StatCountAboveAMillion", Stat("+OK 1000001 0\r\n").Expect("QUIT\r\n").Reply("+OK\r\n"),
     CHECKERR_TRANSACTION, kBadReply},
    {"EveryReplyJustInTime", EveryReplyJustInTime(), CHECKERR_TRANSACTION, "CHECK TIME LIMIT"},
    {"StatCountOf100000",
     Stat("+OK 100000 180000000\r\n").Expect("TOP 1 0\r\n").Reply(TopReply(kHeader)).Expect("TOP 2 0\r\n")
         .Reply("-ERR no such message\r\n").Expect("QUIT\r\n").Reply("+OK\r\n"),
     CHECKERR_TRANSACTION, "RECEIVE AFTER TOP"},
};

// The sound server of the check after the fault: two messages.
Pop3Session SoundSession() {
  return Stat("+OK 2 400\r\n")
      .Expect("TOP 1 0\r\n").Reply(TopReply("From: A <a@example.jp>\r\nSubject: one\r\nMessage-Id: <sound.1@x>\r\n"))
      .Expect("TOP 2 0\r\n").Reply(TopReply("From: B <b@example.jp>\r\nSubject: two\r\nMessage-Id: <sound.2@x>\r\n"))
      .Expect("QUIT\r\n").Reply("+OK bye\r\n");
}

// The session as a server that lists UIDL and PIPELINING plays it to the
// fast check: CAPA after PASS, and UIDL after a STAT that counts messages.
Pop3Session WithCapaAndUidl(const Pop3Session& plain) {
  Pop3Session fast;
  for (const ScriptStep& step : plain.Steps()) {
    switch (step.match) {
      case LineMatch::None: fast.Greeting(); break;
      case LineMatch::Exact: fast.Expect(step.text); break;
      case LineMatch::Prefix: fast.ExpectPrefix(step.text); break;
      case LineMatch::Any: fast.ExpectAny(); break;
    }
    std::string reply;
    for (const ReplyPart& part : step.reply) {
      fast.ReplyAfter(part.pause, part.bytes);
      reply += part.bytes;
    }
    if (step.end == StepEnd::Close) fast.Close();
    if (step.end == StepEnd::Reset) fast.Reset();
    if (step.end != StepEnd::Stay) continue;
    if (step.text == "PASS secret\r\n" && reply.starts_with("+OK")) {
      fast.Expect("CAPA\r\n").Reply("+OK\r\nTOP\r\nUIDL\r\nPIPELINING\r\n.\r\n");
    }
    if (step.text == "STAT\r\n" && reply.starts_with("+OK") && StatMessageCount(reply.c_str()) > 0) {
      std::string listing = "+OK\r\n";
      for (int n = 1; n <= StatMessageCount(reply.c_str()); ++n) {
        listing += std::to_string(n) + " fault-uid-" + std::to_string(n) + "\r\n";
      }
      fast.Expect("UIDL\r\n").Reply(listing + ".\r\n");
    }
  }
  return fast;
}

class FaultTest : public CheckFixture, public testing::WithParamInterface<std::tuple<FaultCase, int>> {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    SetSocketTimeout(kTimeoutSeconds);
    Settings.FastCheck = std::uint16_t(FastCheck());
  }
  const FaultCase& Case() const { return std::get<0>(GetParam()); }
  int FastCheck() const { return std::get<1>(GetParam()); }
  Pop3Session Played(const Pop3Session& session) const {
    return FastCheck() ? WithCapaAndUidl(session) : session;
  }
  void TearDown() override {
    SetSocketTimeout(60);
    CheckFixture::TearDown();
  }
};

TEST_P(FaultTest, CheckEndsWithItsErrorAndTheNextOneSucceeds) {
  Pop3ScriptServer server({Played(Case().session), Played(SoundSession())});
  Settings.Port = server.Port();

  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(check_.error, Case().error);
  EXPECT_EQ(check_.failure, Case().failure);
  EXPECT_EQ(check_.state, STATE_NONE);
  EXPECT_FALSE(check_.succeeded);
  EXPECT_EQ(check_.serverSocket, INVALID_SOCKET);
  EXPECT_EQ(check_.messageCount, 0);
  EXPECT_FALSE(check_.pendingEntries.has_value());
  EXPECT_EQ(OutsideCalls.placements, 0);
  EXPECT_TRUE(BoxTexts().empty());
  // The identity table holds the messages the check reached, not the claim.
  if (check_.previousIds) {
    EXPECT_LE(check_.previousIds->size(), std::size_t(check_.topIndex));
  }

  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_TRUE(check_.succeeded);
  EXPECT_EQ(check_.messageCount, 2);
  EXPECT_EQ(check_.newMailCount, 2);
  ASSERT_EQ(OutsideCalls.listed.size(), 2u);
  EXPECT_EQ(OutsideCalls.listed[0]->subject, "one");
  EXPECT_EQ(OutsideCalls.listed[1]->subject, "two");
}

INSTANTIATE_TEST_SUITE_P(Servers, FaultTest, testing::Combine(testing::ValuesIn(Cases), testing::Values(0, 1)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Fast" : "");
                         });

class HugeHeaderTest : public CheckFixture, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    SetSocketTimeout(kTimeoutSeconds);
    Settings.FastCheck = std::uint16_t(GetParam());
  }
  void TearDown() override {
    SetSocketTimeout(60);
    CheckFixture::TearDown();
  }
};

// Anyone can mail a header block of megabytes: it costs its first MiB, the
// fields there count, and the rest of the mailbox is listed at every check.
TEST_P(HugeHeaderTest, TenMegabyteHeaderBlockIsCutAndTheMailboxListed) {
  std::string huge = HugeReply(10 << 20);
  huge.insert(huge.find('\n') + 1, kHeader);
  const Pop3Session session = Stat("+OK 2 10485760\r\n")
                                  .Expect("TOP 1 0\r\n").Reply(huge)
                                  .Expect("TOP 2 0\r\n").Reply(TopReply("From: B <b@example.jp>\r\nSubject: two\r\n"))
                                  .Expect("QUIT\r\n").Reply("+OK bye\r\n");
  Pop3ScriptServer server({GetParam() ? WithCapaAndUidl(session) : session});
  Settings.Port = server.Port();
  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_TRUE(check_.succeeded);
  ASSERT_EQ(OutsideCalls.listed.size(), 2u);
  EXPECT_EQ(OutsideCalls.listed[0]->name, "Fault");
  EXPECT_EQ(OutsideCalls.listed[0]->subject, "first");
  EXPECT_EQ(OutsideCalls.listed[1]->subject, "two");
}

INSTANTIATE_TEST_SUITE_P(Checks, HugeHeaderTest, testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param ? "Fast" : "Plain"); });

class NulBytesTest : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    SetSocketTimeout(kTimeoutSeconds);
  }
  void TearDown() override {
    SetSocketTimeout(60);
    CheckFixture::TearDown();
  }
};

// NUL bytes are no text: they are dropped wherever they come, and the lines
// read as if they were not there.
TEST_F(NulBytesTest, NulBytesInRepliesAndHeadersAreDropped) {
  Pop3ScriptServer server(Pop3Session()
                              .Greeting("+O\0K ready\r\n"s)
                              .Expect("USER taro\r\n").Reply("+OK\0\r\n"s)
                              .Expect("PASS secret\r\n").Reply("\0+OK\r\n"s)
                              .Expect("STAT\r\n").Reply("+OK 1\0 99\r\n"s)
                              .Expect("TOP 1 0\r\n")
                              .Reply(TopReply("From: Ta\0ro <ta\0ro@example.jp>\r\nSub\0ject: he\0llo\r\n"s))
                              .Expect("QUIT\r\n").Reply("+OK\r\n"));
  Settings.Port = server.Port();
  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(check_.messageCount, 1);
  ASSERT_EQ(OutsideCalls.listed.size(), 1u);
  EXPECT_EQ(OutsideCalls.listed[0]->name, "Taro");
  EXPECT_EQ(OutsideCalls.listed[0]->address, "taro@example.jp");
  EXPECT_EQ(OutsideCalls.listed[0]->subject, "hello");
}

}  // namespace
