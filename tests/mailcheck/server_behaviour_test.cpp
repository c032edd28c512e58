// Replies split, delayed or withheld by the server, and long credentials,
// against the scripted POP3 server on loopback.
#include <gtest/gtest.h>

#include <chrono>

#include "check_fixture.h"
#include "mailcheck/check_steps.h"
#include "platform/core/window/messages.h"
#include "pop3_script_server/pop3_script_server.h"
#include "settings/settings_record.h"

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// Serve has to come before the check is run, because it starts the server and puts its port into
// the settings. The server stays a member so that a test can ask for its failures afterwards.
class ServerBehaviourTest : public CheckFixture {
 protected:
  void TearDown() override {
    // Some tests here cut the time-out to one second; putting it back in TearDown keeps later
    // tests from inheriting it, even after a failed assertion.
    SetSocketTimeout(60);
    CheckFixture::TearDown();
  }
  void Serve(Pop3Session session) {
    server_ = std::make_unique<Pop3ScriptServer>(std::move(session));
    Settings.Port = server_->Port();
  }
  std::unique_ptr<Pop3ScriptServer> server_;
};

// The cuts fall inside the status word, between CR and LF, between the two STAT numbers and inside
// the closing dot line. A client that judged the first piece alone would take "+" or "+O" for a
// refusal.
TEST_F(ServerBehaviourTest, RepliesSplitByTheNetworkAreJudgedWhole) {
  Serve(Pop3Session()
            .Greeting().Reply("+").ReplyAfter(30ms, "OK ready\r\n")
            .Expect("USER taro\r\n").Reply("+O").ReplyAfter(30ms, "K\r\n")
            .Expect("PASS secret\r\n").Reply("+OK\r").ReplyAfter(30ms, "\n")
            .Expect("STAT\r\n").Reply("+OK 1").ReplyAfter(30ms, " 99\r\n")
            .Expect("TOP 1 0\r\n").Reply("+").ReplyAfter(30ms, "OK\r\nSubject: s\r\n\r").ReplyAfter(30ms, "\n.\r\n")
            .Expect("QUIT\r\n").Reply("+OK bye\r\n"));
  RunCheck(TRIGGER_FIRST);
  EXPECT_EQ(server_->Failures(), Lines{});
  EXPECT_EQ(check_.error, CHECKERR_NONE);
  EXPECT_EQ(check_.messageCount, 1);
  ASSERT_EQ(OutsideCalls.listed.size(), 1u);
  EXPECT_EQ(OutsideCalls.listed[0]->subject, "s");
}

TEST_F(ServerBehaviourTest, SilentServerTimesOutAsAReceiveFailure) {
  SetSocketTimeout(1);
  // The greeting step has no text, so the client connects and then waits out its one second; the
  // failure is therefore that of the first receive.
  Serve(Pop3Session().Greeting().Expect("QUIT\r\n").Reply("+OK\r\n"));
  RunCheck(TRIGGER_FIRST);
  EXPECT_EQ(check_.error, CHECKERR_CONNECT);
  EXPECT_EQ(check_.failure, "RECEIVE AFTER CONNECT");
  EXPECT_NE(log_.LogText().find("RECV\n-> -1/512bytes\n\nERR: RECEIVE AFTER CONNECT\n"), std::string::npos);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ServerBehaviourTest, TricklingServerCannotHoldOneReplyBeyondTheTimeout) {
  SetSocketTimeout(1);
  Pop3Session session = LoggedIn();
  session.Expect("STAT\r\n");
  // The 30 pauses make 6 seconds of bytes without a line end. A time-out started anew by each byte
  // would never run out, as the pauses are only 200 ms; one deadline for the whole reply ends it
  // after a second.
  for (int i = 0; i < 30; ++i) session.ReplyAfter(200ms, "x");
  session.Expect("QUIT\r\n").Reply("+OK\r\n");
  Serve(session);
  auto start = std::chrono::steady_clock::now();
  RunCheck(TRIGGER_POLL);
  // The STAT reply and then the QUIT reply (the trickle goes on) get a second each.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4000ms);
  EXPECT_EQ(check_.error, CHECKERR_TRANSACTION);
  EXPECT_EQ(check_.failure, "RECEIVE AFTER STAT");
}

TEST_F(ServerBehaviourTest, LongLoginNameAndPasswordAreSentWhole) {
  std::string user(200, 'u');
  std::string password(255, 'p');
  // The expected lines are 207 and 262 bytes long with command and line end, so a shortened
  // credential would show up as a failure of the server's script.
  Serve(Pop3Session()
            .Greeting("+OK\r\n")
            .Expect("USER " + user + "\r\n").Reply("+OK\r\n")
            .Expect("PASS " + password + "\r\n").Reply("+OK\r\n")
            .Expect("STAT\r\n").Reply("+OK 0 0\r\n")
            .Expect("QUIT\r\n").Reply("+OK\r\n"));
  check_.host = "127.0.0.1";
  check_.user = user;
  check_.password = password;
  StartCheck(notifier_, TRIGGER_POLL);
  desktop_.RunUntilIdle();
  EXPECT_EQ(server_->Failures(), Lines{});
  EXPECT_EQ(check_.error, CHECKERR_NONE);
  // The password must not reach the trace log, however long it is.
  EXPECT_EQ(log_.LogText().find(password), std::string::npos);
}

TEST_F(ServerBehaviourTest, ProbeConnectionIsOpenedAndClosedBeforeTheWorkingOne) {
  Serve(LoggedIn().Expect("STAT\r\n").Reply("+OK 0 0\r\n").Expect("QUIT\r\n").Reply("+OK\r\n"));
  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(server_->Failures(), Lines{});
  // The connection opened first logs in to nothing and must not count as a played session.
  EXPECT_EQ(server_->SessionsPlayed(), 1);
  EXPECT_TRUE(check_.succeeded);
}

}  // namespace
