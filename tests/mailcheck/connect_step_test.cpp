// Host look-up, probing and connecting, against the injected sockets.
#include <gtest/gtest.h>

#include "check_fixture.h"
#include "resources/texts.h"
#include "scripted_sockets.h"

namespace {

using Lines = std::vector<std::string>;

constexpr Ipv4Address kFirst{10, 0, 0, 1};
constexpr Ipv4Address kSecond{10, 0, 0, 2};

// A working connection whose server logs in and reports an empty mailbox.
StreamScript EmptyMailboxStream() { return Dialogue(EmptyMailbox()); }
StreamScript Probe(bool answers) { return StreamScript{.refuseConnect = !answers}; }
StreamScript NoSocket() { return StreamScript{.failOpen = true}; }

class ConnectStepTest : public CheckFixture {
 protected:
  ScriptedSockets sockets_;
};

TEST_F(ConnectStepTest, UnknownHostIsReportedAndFinishes) {
  RunCheck(TRIGGER_FIRST, "nowhere.example");
  EXPECT_EQ(CheckRecord.error, CHECKERR_HOST);
  EXPECT_EQ(BoxTexts(), Lines{texts::kHostNotFound});
  EXPECT_TRUE(sockets_.streams.empty());
  EXPECT_EQ(CheckRecord.state, STATE_DONE);  // after the password dialog that came back
  EXPECT_EQ(OutsideCalls.captions, Lines{"not connected"});
  EXPECT_EQ(OutsideCalls.passwordDialogs, 1);
  EXPECT_EQ(log_.LogText(), "");
}

TEST_F(ConnectStepTest, DottedAddressIsUsedWithoutReverseLookUp) {
  sockets_.scripts = {Probe(true), EmptyMailboxStream()};
  RunCheck(TRIGGER_POLL, "10.0.0.2");
  EXPECT_EQ(CheckRecord.error, CHECKERR_NONE);
  ASSERT_EQ(sockets_.streams.size(), 2u);
  EXPECT_EQ(sockets_.streams[1]->connectedTo, kSecond);
  EXPECT_EQ(sockets_.streams[1]->port, 110);
}

TEST_F(ConnectStepTest, HostNameBeginningWithADigitIsLookedUpByName) {
  sockets_.names["1st.example"] = {kFirst};
  sockets_.scripts = {Probe(true), EmptyMailboxStream()};
  RunCheck(TRIGGER_POLL, "1st.example");
  EXPECT_EQ(CheckRecord.error, CHECKERR_NONE);
  EXPECT_EQ(sockets_.streams.back()->connectedTo, kFirst);
}

TEST_F(ConnectStepTest, WorkingConnectionGoesToTheFirstAddressThatAnswers) {
  sockets_.names["mail.example"] = {kFirst, kSecond};
  sockets_.scripts = {Probe(false), Probe(true), EmptyMailboxStream()};
  RunCheck(TRIGGER_POLL, "mail.example");
  EXPECT_EQ(CheckRecord.error, CHECKERR_NONE);
  ASSERT_EQ(sockets_.streams.size(), 3u);
  EXPECT_EQ(sockets_.streams[2]->connectedTo, kSecond);
  EXPECT_EQ(sockets_.streams[2]->sent, "USER taro\r\nPASS secret\r\nSTAT\r\nQUIT\r\n");
  EXPECT_EQ(sockets_.streams[1]->sent, "");  // the probe only connects
}

TEST_F(ConnectStepTest, NoAnsweringAddressFailsTheWorkingConnectToTheLast) {
  sockets_.names["mail.example"] = {kFirst, kSecond};
  sockets_.scripts = {Probe(false), Probe(false), Probe(false)};
  RunCheck(TRIGGER_FIRST, "mail.example");
  EXPECT_EQ(CheckRecord.error, CHECKERR_CONNECT);
  EXPECT_EQ(BoxTexts(), Lines{texts::kConnectFailed});
  EXPECT_EQ(sockets_.streams.back()->connectedTo, kSecond);
  EXPECT_EQ(CheckRecord.serverSocket, INVALID_SOCKET);
  EXPECT_EQ(log_.LogText(), "CREATE SOCKET\n\n");
}

struct SocketFailure {
  const char* name;
  std::deque<StreamScript> scripts;
  const char* box;
};

class SocketFailureTest : public ConnectStepTest, public testing::WithParamInterface<SocketFailure> {};

TEST_P(SocketFailureTest, IsASocketError) {
  sockets_.names["mail.example"] = {kFirst};
  sockets_.scripts = GetParam().scripts;
  RunCheck(TRIGGER_OPEN, "mail.example");
  EXPECT_EQ(CheckRecord.error, CHECKERR_SOCKET);
  EXPECT_EQ(BoxTexts(), Lines{GetParam().box});
  EXPECT_EQ(OutsideCalls.passwordDialogs, 0);
  EXPECT_EQ(log_.LogText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sockets, SocketFailureTest,
    testing::Values(SocketFailure{"Probe", {NoSocket()}, texts::kProbeSocketFailed},
                    SocketFailure{"Working", {Probe(true), NoSocket()}, texts::kWorkingSocketFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectStepTest, PollingCheckFailsWithoutABox) {
  RunCheck(TRIGGER_POLL, "nowhere.example");
  EXPECT_EQ(CheckRecord.error, CHECKERR_HOST);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(OutsideCalls.passwordDialogs, 0);
}

TEST_F(ConnectStepTest, CountsBeyondSixteenBitsAreKept) {
  constexpr int kCount = 32770;
  Pop3Session session = LoggedIn().Expect("STAT\r\n").Reply("+OK " + std::to_string(kCount) + " 0\r\n");
  for (int i = 1; i <= kCount; ++i) {
    session.Expect("TOP " + std::to_string(i) + " 0\r\n")
        .Reply("+OK\r\nMessage-Id: <" + std::to_string(i) + ">\r\n\r\n.\r\n");
  }
  session.Expect("QUIT\r\n").Reply("+OK\r\n");
  sockets_.scripts = {Probe(true), Dialogue(std::move(session))};
  RunCheck(TRIGGER_POLL, "10.0.0.1");
  EXPECT_EQ(CheckRecord.error, CHECKERR_NONE);
  EXPECT_EQ(MessageCount, kCount);
  EXPECT_EQ(NewMailCount, kCount);
  ASSERT_EQ(OutsideCalls.listed.size(), std::size_t(kCount));
  EXPECT_EQ(OutsideCalls.listed.back()->index, kCount - 1);
  EXPECT_TRUE(sockets_.streams.back()->sent.ends_with("TOP 32770 0\r\nQUIT\r\n"));
}

TEST_F(ConnectStepTest, ClaimedCountWithoutMessagesCostsNoMemoryAndFails) {
  sockets_.scripts = {Probe(true), Dialogue(LoggedIn()
                                                 .Expect("STAT\r\n").Reply("+OK 2000000000 0\r\n")
                                                 .Expect("TOP 1 0\r\n").Reply("+OK\r\n\r\n.\r\n")
                                                 .Expect("TOP 2 0\r\n").Close())};
  RunCheck(TRIGGER_POLL, "10.0.0.1");
  EXPECT_EQ(CheckRecord.error, CHECKERR_TRANSACTION);
  EXPECT_EQ(CheckRecord.topIndex, 1);
  EXPECT_FALSE(PreviousIds);  // a failed check is no reference for the next
}

}  // namespace
