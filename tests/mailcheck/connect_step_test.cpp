// Host look-up, probing and connecting, against the injected sockets.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "check_fixture.h"
#include "mailcheck/check_steps.h"
#include "platform/core/backend/backend.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/descriptor_watch.h"
#include "settings/settings_record.h"
#include "platform/core/window/messages.h"
#include "resources/texts.h"
#include "scripted_sockets.h"
#include "support/case_name.h"

namespace {

using Lines = std::vector<std::string>;

// Two different addresses, so that a stream's connectedTo tells which one the check picked.
constexpr Ipv4Address kFirst{10, 0, 0, 1};
constexpr Ipv4Address kSecond{10, 0, 0, 2};

// A working connection whose server logs in and reports an empty mailbox.
StreamScript EmptyMailboxStream() { return Dialogue(EmptyMailbox()); }
// Scripts are used up in the order the check opens sockets: the probes come first in a list, the
// working connection last. A probe that does not answer is a refused connect on a socket that did
// open.
StreamScript Probe(bool answers) { return StreamScript{.refuseConnect = !answers}; }
// Here the socket itself cannot be opened, which the check reports as CHECKERR_SOCKET; a refused
// connect on the working connection gives CHECKERR_CONNECT.
StreamScript NoSocket() { return StreamScript{.failOpen = true}; }

class ConnectStepTest : public CheckFixture {
 protected:
  ScriptedSockets sockets_;
};

// With no name registered in sockets_ the look-up finds nothing, so the check ends before any
// socket is opened and the log stays empty.
TEST_F(ConnectStepTest, UnknownHostIsReportedAndFinishes) {
  RunCheck(TRIGGER_FIRST, "nowhere.example");
  EXPECT_EQ(check_.error, CHECKERR_HOST);
  EXPECT_EQ(BoxTexts(), Lines{texts::kHostNotFound});
  EXPECT_TRUE(sockets_.streams.empty());
  EXPECT_EQ(check_.state, STATE_DONE);  // after the password dialog that came back
  EXPECT_EQ(OutsideCalls.captions, Lines{"not connected"});
  EXPECT_EQ(OutsideCalls.passwordDialogs, 1);
  EXPECT_EQ(log_.LogText(), "");
}

// The address is not registered as a name, so success means the text itself was read as an
// address. Stream 0 is the probe, stream 1 the working connection.
TEST_F(ConnectStepTest, DottedAddressIsUsedWithoutReverseLookUp) {
  sockets_.scripts = {Probe(true), EmptyMailboxStream()};
  RunCheck(TRIGGER_POLL, "10.0.0.2");
  EXPECT_EQ(check_.error, CHECKERR_NONE);
  ASSERT_EQ(sockets_.streams.size(), 2u);
  EXPECT_EQ(sockets_.streams[1]->connectedTo, kSecond);
  EXPECT_EQ(sockets_.streams[1]->port, 110);
}

// A leading digit alone must not make the text count as a dotted address.
TEST_F(ConnectStepTest, HostNameBeginningWithADigitIsLookedUpByName) {
  sockets_.names["1st.example"] = {kFirst};
  sockets_.scripts = {Probe(true), EmptyMailboxStream()};
  RunCheck(TRIGGER_POLL, "1st.example");
  EXPECT_EQ(check_.error, CHECKERR_NONE);
  EXPECT_EQ(sockets_.streams.back()->connectedTo, kFirst);
}

TEST_F(ConnectStepTest, WorkingConnectionGoesToTheFirstAddressThatAnswers) {
  sockets_.names["mail.example"] = {kFirst, kSecond};
  // Traced: stream 0 probes kFirst and is refused, stream 1 probes kSecond and connects, stream 2
  // is the working connection to kSecond.
  sockets_.scripts = {Probe(false), Probe(true), EmptyMailboxStream()};
  RunCheck(TRIGGER_POLL, "mail.example");
  EXPECT_EQ(check_.error, CHECKERR_NONE);
  ASSERT_EQ(sockets_.streams.size(), 3u);
  EXPECT_EQ(sockets_.streams[2]->connectedTo, kSecond);
  EXPECT_EQ(sockets_.streams[2]->sent, "USER taro\r\nPASS secret\r\nSTAT\r\nQUIT\r\n");
  EXPECT_EQ(sockets_.streams[1]->sent, "");  // the probe only connects
}

TEST_F(ConnectStepTest, NoAnsweringAddressFailsTheWorkingConnectToTheLast) {
  sockets_.names["mail.example"] = {kFirst, kSecond};
  // Two addresses but three scripts: after both probes fail, the working connection is still
  // tried, on the last address, and its refusal is what gets reported.
  sockets_.scripts = {Probe(false), Probe(false), Probe(false)};
  RunCheck(TRIGGER_FIRST, "mail.example");
  EXPECT_EQ(check_.error, CHECKERR_CONNECT);
  EXPECT_EQ(BoxTexts(), Lines{texts::kConnectFailed});
  EXPECT_EQ(sockets_.streams.back()->connectedTo, kSecond);
  EXPECT_EQ(check_.serverSocket, INVALID_SOCKET);
  // Probes leave no trace in the log. The one entry belongs to the working connection, and MAKE
  // CONNECTION is absent because the connect was refused.
  EXPECT_EQ(log_.LogText(), "CREATE SOCKET\n\n");
}

// One place where opening a socket can fail: scripts decides whether the probe or the working
// connection is hit, and box is the message that tells the two apart.
struct SocketFailure {
  const char* name;
  std::deque<StreamScript> scripts;
  const char* box;
};

// WithParamInterface adds GetParam to the existing fixture; TestWithParam would bring in a second
// testing::Test base.
class SocketFailureTest : public ConnectStepTest, public testing::WithParamInterface<SocketFailure> {};

// The log is empty even when the probe succeeded and the working socket failed, so CREATE SOCKET
// is logged after a successful open, not before the attempt. This trigger shows the box but brings
// no password dialog.
TEST_P(SocketFailureTest, IsASocketError) {
  sockets_.names["mail.example"] = {kFirst};
  sockets_.scripts = GetParam().scripts;
  RunCheck(TRIGGER_OPEN, "mail.example");
  EXPECT_EQ(check_.error, CHECKERR_SOCKET);
  EXPECT_EQ(BoxTexts(), Lines{GetParam().box});
  EXPECT_EQ(OutsideCalls.passwordDialogs, 0);
  EXPECT_EQ(log_.LogText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sockets, SocketFailureTest,
    testing::Values(SocketFailure{"Probe", {NoSocket()}, texts::kProbeSocketFailed},
                    SocketFailure{"Working", {Probe(true), NoSocket()}, texts::kWorkingSocketFailed}),
    CaseName());

// The same failure as with TRIGGER_FIRST, but a poll stays silent: the error is kept in
// check_.error without a box or a dialog.
TEST_F(ConnectStepTest, PollingCheckFailsWithoutABox) {
  RunCheck(TRIGGER_POLL, "nowhere.example");
  EXPECT_EQ(check_.error, CHECKERR_HOST);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(OutsideCalls.passwordDialogs, 0);
}

TEST_F(ConnectStepTest, CountsBeyondSixteenBitsAreKept) {
  // Three more than 32767, the largest signed 16-bit value; cut to that width, 32770 would become
  // -32766.
  constexpr int kCount = 32770;
  Pop3Session session = LoggedIn().Expect("STAT\r\n").Reply("+OK " + std::to_string(kCount) + " 0\r\n");
  for (int i = 1; i <= kCount; ++i) {
    // A header block with just a Message-Id: the empty line ends the headers and the lone dot ends
    // the multi-line reply.
    session.Expect("TOP " + std::to_string(i) + " 0\r\n")
        .Reply("+OK\r\nMessage-Id: <" + std::to_string(i) + ">\r\n\r\n.\r\n");
  }
  session.Expect("QUIT\r\n").Reply("+OK\r\n");
  sockets_.scripts = {Probe(true), Dialogue(std::move(session))};
  RunCheck(TRIGGER_POLL, "10.0.0.1");
  EXPECT_EQ(check_.error, CHECKERR_NONE);
  EXPECT_EQ(check_.messageCount, kCount);
  EXPECT_EQ(check_.newMailCount, kCount);
  ASSERT_EQ(OutsideCalls.listed.size(), std::size_t(kCount));
  // Entries count from 0 while POP3 numbers messages from 1, so message 32770 has index 32769.
  EXPECT_EQ(OutsideCalls.listed.back()->index, kCount - 1);
  EXPECT_TRUE(sockets_.streams.back()->sent.ends_with("TOP 32770 0\r\nQUIT\r\n"));
}

TEST_F(ConnectStepTest, ClaimedCountWithoutMessagesCostsNoMemoryAndFails) {
  // 1,000,000 is the highest count accepted, so the check goes on to TOP. Message 1 is answered
  // with no headers at all, and the server closes at message 2.
  sockets_.scripts = {Probe(true), Dialogue(LoggedIn()
                                                 .Expect("STAT\r\n").Reply("+OK 1000000 0\r\n")
                                                 .Expect("TOP 1 0\r\n").Reply("+OK\r\n\r\n.\r\n")
                                                 .Expect("TOP 2 0\r\n").Close())};
  RunCheck(TRIGGER_POLL, "10.0.0.1");
  EXPECT_EQ(check_.error, CHECKERR_TRANSACTION);
  // One message was finished before the connection closed, so the index stands at the second,
  // counted from 0.
  EXPECT_EQ(check_.topIndex, 1);
  EXPECT_FALSE(check_.previousIds);  // a failed check is no reference for the next
}

// The bytes of 2001:db8::25 in network order, the same address the text cases below spell out.
constexpr Ipv6Address kSix{0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x25};

TEST_F(ConnectStepTest, NameWithOnlyIpv6AddressesIsReached) {
  // hosts takes addresses of either family, where the tests above fill names with IPv4 ones. A
  // stream reports an IPv6 peer in connectedTo6.
  sockets_.hosts["six.example"] = {kSix};
  sockets_.scripts = {Probe(true), EmptyMailboxStream()};
  RunCheck(TRIGGER_POLL, "six.example");
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  ASSERT_EQ(sockets_.streams.size(), 2u);
  EXPECT_EQ(sockets_.streams[1]->connectedTo6, kSix);
  EXPECT_EQ(sockets_.streams[1]->port, 110);
}

// Both families, in the resolver's order: the IPv6 address does not answer,
// the IPv4 one after it does.
TEST_F(ConnectStepTest, AddressesOfBothFamiliesAreTriedInOrder) {
  sockets_.hosts["dual.example"] = {kSix, kFirst};
  sockets_.scripts = {Probe(false), Probe(true), EmptyMailboxStream()};
  RunCheck(TRIGGER_POLL, "dual.example");
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  ASSERT_EQ(sockets_.streams.size(), 3u);
  EXPECT_EQ(sockets_.streams[0]->connectedTo6, kSix);
  EXPECT_EQ(sockets_.streams[2]->connectedTo, kFirst);
}

TEST_F(ConnectStepTest, Ipv6AddressTextIsUsedWithoutLookUp) {
  for (const char* host : {"2001:db8::25", "[2001:db8::25]"}) {
    // Streams pile up from one check to the next; without this the second host would find four
    // instead of two.
    sockets_.streams.clear();
    sockets_.scripts = {Probe(true), EmptyMailboxStream()};
    RunCheck(TRIGGER_POLL, host);
    EXPECT_EQ(check_.error, CHECKERR_NONE) << host << ": " << check_.failure;
    ASSERT_EQ(sockets_.streams.size(), 2u) << host;
    EXPECT_EQ(sockets_.streams[1]->connectedTo6, kSix) << host;
  }
}

// The address that answered the probe may refuse the working connection a
// moment later: the working connection then goes on to the next address.
TEST_F(ConnectStepTest, WorkingConnectionMovesOnWhenItsAddressNoLongerAnswers) {
  sockets_.names["mail.example"] = {kFirst, kSecond};
  // Traced: the probe of kFirst connects, the working connection to kFirst is refused, and the
  // third socket goes straight to kSecond without a new probe.
  sockets_.scripts = {Probe(true), Probe(false), EmptyMailboxStream()};
  RunCheck(TRIGGER_POLL, "mail.example");
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  ASSERT_EQ(sockets_.streams.size(), 3u);
  EXPECT_EQ(sockets_.streams[1]->connectedTo, kFirst);
  EXPECT_EQ(sockets_.streams[2]->connectedTo, kSecond);
  // Position 0 means the log begins with this text: one CREATE SOCKET for each working attempt,
  // and MAKE CONNECTION for the second alone. The probe adds nothing.
  EXPECT_EQ(log_.LogText().find("CREATE SOCKET\n\nCREATE SOCKET\n\nMAKE CONNECTION\n\n"), 0u);
}

// A CR or LF would let the rest of the text be read as a command of its own
// ("PASS pw", then "DELE 1"): such a login is refused before any connection.
TEST_F(ConnectStepTest, LoginWithALineBreakIsNeverSent) {
  // The error names the field that holds the line break. A lone CR or a lone LF is enough, even at
  // the very end of the text.
  const struct {
    const char* host;
    const char* user;
    const char* password;
    int error;
  } cases[] = {
      {"10.0.0.1", "taro", "pw\r\nDELE 1", CHECKERR_PASS},
      {"10.0.0.1", "taro", "pw\n", CHECKERR_PASS},
      {"10.0.0.1", "taro\rDELE 1", "secret", CHECKERR_USER},
      {"10.0.0.1\r\n", "taro", "secret", CHECKERR_HOST},
  };
  for (const auto& c : cases) {
    OutsideCalls = OutsideCallRecord{};
    // The fields are set by hand and the check started directly, because RunCheck as used here is
    // given just the trigger and the host.
    check_.host = c.host;
    check_.user = c.user;
    check_.password = c.password;
    StartCheck(notifier_, TRIGGER_OPEN);
    desktop_.RunUntilIdle();
    EXPECT_EQ(check_.error, c.error) << c.user << "/" << c.password;
    // A refused login leaves the check in STATE_NONE, unlike the unknown host above, which ends in
    // STATE_DONE.
    EXPECT_EQ(check_.state, STATE_NONE);
    EXPECT_EQ(check_.failure, texts::kLineBreakInLogin);
  }
  // One box for each of the four cases: resetting OutsideCalls in the loop does not clear the
  // boxes.
  EXPECT_EQ(BoxTexts(), Lines(4, texts::kLineBreakInLogin));
  EXPECT_TRUE(sockets_.streams.empty());
}

// A mailbox may announce at most 1,000,000 messages; more fails the STAT
// step, and the log says why.
TEST_F(ConnectStepTest, MoreThanAMillionMessagesFailTheStatStep) {
  // One over the limit. QUIT is still expected, so the refusal ends the session properly instead
  // of dropping the connection.
  sockets_.scripts = {Probe(true), Dialogue(LoggedIn()
                                                 .Expect("STAT\r\n").Reply("+OK 1000001 0\r\n")
                                                 .Expect("QUIT\r\n").Reply("+OK\r\n"))};
  RunCheck(TRIGGER_POLL, "10.0.0.1");
  EXPECT_EQ(check_.error, CHECKERR_TRANSACTION);
  EXPECT_EQ(check_.messageCount, 0);
  EXPECT_FALSE(check_.pendingEntries.has_value());
  EXPECT_TRUE(sockets_.streams.back()->sent.ends_with("STAT\r\nQUIT\r\n"));
  EXPECT_NE(log_.LogText().find("ERR: TOO MANY MESSAGES\n"), std::string::npos);
}

// Scripted sockets whose look-ups wait until the test lets them answer.
class GatedSockets : public ScriptedSockets {
 public:
  std::vector<IpAddress> LookUpHost(const std::string& name) override {
    std::unique_lock lock(mutex_);
    // Blocks the calling thread, so the look-up must run on a thread other than the test's, which
    // has to reach Open. The predicate covers spurious wake-ups and a gate opened before the wait
    // began.
    opened_.wait(lock, [&] { return open_; });
    return ScriptedSockets::LookUpHost(name);
  }
  // The gate is never closed again, so later look-ups pass straight through.
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// A slow resolver does not hold the program's thread: the step returns to
// the loop at once, whose wait watches the resolver, and the check goes on
// once the answer is there.
TEST_F(ConnectStepTest, SlowLookUpWaitsInTheLoop) {
  GatedSockets gated;
  gated.names["slow.example"] = {kFirst};
  gated.scripts = {Probe(true), EmptyMailboxStream()};
  check_.host = "slow.example";
  check_.user = "taro";
  check_.password = "secret";
  StartCheck(notifier_, TRIGGER_POLL);
  // Handles what is queued now and stops when nothing is left. The gate is still closed, so the
  // check cannot get past its look-up here.
  MSG msg;
  while (PeekNextMessage(&msg)) HandleMessage(&msg);
  EXPECT_EQ(check_.state, STATE_CHECKING);
  EXPECT_TRUE(DescriptorsWatched()) << "the look-up waits in the loop";
  EXPECT_TRUE(gated.streams.empty());

  gated.Open();
  desktop_.RunUntilIdle();
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(check_.state, STATE_DONE);
  ASSERT_EQ(gated.streams.size(), 2u);
  EXPECT_EQ(gated.streams[1]->connectedTo, kFirst);
  EXPECT_FALSE(DescriptorsWatched());
}

}  // namespace

// The password command runs before the look-up; the queue goes on while it
// does. Its first line replaces the record's password; a failure is told
// with the command's status on the second line, sends nothing and brings no
// password dialog back (a typed password would not be used).
class PasswordCommandTest : public ConnectStepTest {
 protected:
  // NetworkTimeout is a global, so its value is saved here and put back in TearDown for the tests
  // that follow.
  void SetUp() override {
    ConnectStepTest::SetUp();
    saved_ = NetworkTimeout;
    NetworkTimeout = 5;
  }
  void TearDown() override {
    NetworkTimeout = saved_;
    // Left in place, the command would still be set for later tests.
    Settings.PasswordCommand[0] = '\0';
    ConnectStepTest::TearDown();
  }
  void RunWithCommand(const char* command, int trigger) {
    lstrcpyn(Settings.PasswordCommand, command, sizeof Settings.PasswordCommand);
    RunCheck(trigger, "10.0.0.1");
    // RunCheck can return while the command is still running. The clock is advanced in steps of 20
    // until the check leaves STATE_CHECKING, for at most 1000 steps, so a command that hangs
    // cannot hang the test.
    for (int tick = 0; tick < 1000 && check_.state == STATE_CHECKING; ++tick) desktop_.Advance(20);
  }
  std::uint16_t saved_ = 0;
};

TEST_F(PasswordCommandTest, FailedCommandIsToldWithItsStatusAndSendsNothing) {
  RunWithCommand("echo nope >&2; exit 3", TRIGGER_FIRST);
  EXPECT_EQ(check_.error, CHECKERR_PASSWORD_COMMAND);
  EXPECT_EQ(BoxTexts(), Lines{std::string(texts::kPasswordCommandFailed) + "\n\x8fI\x97\xb9\x83R\x81[\x83h 3"});
  EXPECT_TRUE(sockets_.streams.empty());
  EXPECT_EQ(OutsideCalls.passwordDialogs, 0);
  // The command's error output goes to the log, while the box shows just the status.
  EXPECT_EQ(log_.LogText(), "ERR: PASSWORD COMMAND -> exit 3 (stderr: nope)\n");
}

TEST_F(PasswordCommandTest, CommandPasswordReplacesTheRecordsAndIsCheckedForLineBreaks) {
  // The session expects the command's word, not the record's "secret", and without the newline
  // that echo adds.
  sockets_.scripts = {Probe(true), Dialogue(Pop3Session()
                                          .Greeting("+OK\r\n")
                                          .Expect("USER taro\r\n").Reply("+OK\r\n")
                                          .Expect("PASS fromcmd\r\n").Reply("+OK\r\n")
                                          .Expect("STAT\r\n").Reply("+OK 0 0\r\n")
                                          .Expect("QUIT\r\n").Reply("+OK\r\n"))};
  RunWithCommand("echo fromcmd", TRIGGER_POLL);
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_TRUE(check_.succeeded);

  // The shell's printf turns \r into a real CR. The first line ends at the LF, so the CR stays
  // inside the password, which is then refused like a typed one.
  RunWithCommand("printf 'pw\\rDELE 1\\n'", TRIGGER_OPEN);
  EXPECT_EQ(check_.error, CHECKERR_PASS);
  EXPECT_EQ(BoxTexts(), Lines{texts::kLineBreakInLogin});
}
