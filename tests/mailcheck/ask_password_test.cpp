// PM_ASKPASS: the password dialog around a first check.
#include <gtest/gtest.h>

#include "check_fixture.h"
#include "mailcheck/check_steps.h"
#include "platform/core/text/byte_strings.h"
#include "scripted_sockets.h"
#include "settings/settings_record.h"

namespace {

class AskPasswordTest : public CheckFixture {
 protected:
  ScriptedSockets sockets_;
};

TEST_F(AskPasswordTest, CancelStartsNoCheckAndLeavesTheRecord) {
  check_.password = "last";
  check_.host = "old.example";
  // One answer for each dialog, in order: 0 cancels, 1 is OK.
  OutsideCalls.passwordAnswers = {0};
  AskPassword();
  EXPECT_EQ(OutsideCalls.passwordDialogs, 1);
  EXPECT_EQ(OutsideCalls.statesDuringDialog, std::vector<int>{STATE_ASKING});
  EXPECT_STREQ(SavedPassword, "last");  // the dialog shows the password last used
  EXPECT_EQ(check_.state, STATE_DONE);
  EXPECT_FALSE(check_.succeeded);
  // The settings name another host, so the old one shows that a cancelled dialog copies nothing
  // into the record.
  EXPECT_EQ(check_.host, "old.example");
  EXPECT_TRUE(sockets_.streams.empty());
}

TEST_F(AskPasswordTest, OkStartsAFirstCheckWithTheSettingsAndTheTypedPassword) {
  lstrcpyn(Settings.HOST, "10.0.0.1", sizeof Settings.HOST);
  lstrcpyn(Settings.USER, "hanako", sizeof Settings.USER);
  OutsideCalls.passwordAnswers = {1};
  // Plays the user typing: the password changes while the dialog is open, and the check must send
  // this one, not an earlier value.
  OutsideCalls.whilePasswordDialogOpen = [] { lstrcpyn(SavedPassword, "typed", sizeof SavedPassword); };
  // The scripts go to the sockets in the order they are opened. The first gets an empty one and
  // the second the mail dialogue, which is why the sent text is read from streams[1].
  sockets_.scripts = {StreamScript{}, Dialogue(Pop3Session()
                                                   .Greeting("+OK\r\n")
                                                   .Expect("USER hanako\r\n").Reply("+OK\r\n")
                                                   .Expect("PASS typed\r\n").Reply("+OK\r\n")
                                                   .Expect("STAT\r\n").Reply("+OK 0 0\r\n")
                                                   .Expect("QUIT\r\n").Reply("+OK\r\n"))};
  AskPassword();
  EXPECT_EQ(check_.trigger, TRIGGER_FIRST);
  EXPECT_EQ(check_.host, "10.0.0.1");
  ASSERT_EQ(sockets_.streams.size(), 2u);
  EXPECT_EQ(sockets_.streams[1]->sent, "USER hanako\r\nPASS typed\r\nSTAT\r\nQUIT\r\n");
  EXPECT_TRUE(check_.succeeded);
  EXPECT_EQ(check_.state, STATE_DONE);
}

// Two OK answers give two failed checks with a message box each, and each failure opens the dialog
// again. The third answer cancels and ends the round, so three dialogs stand against two boxes.
TEST_F(AskPasswordTest, FailedFirstCheckBringsTheDialogBackUntilCancelled) {
  lstrcpyn(Settings.HOST, "nowhere.example", sizeof Settings.HOST);
  OutsideCalls.passwordAnswers = {1, 1, 0};
  AskPassword();
  EXPECT_EQ(OutsideCalls.passwordDialogs, 3);
  EXPECT_EQ(desktop_.MessageBoxes().size(), 2u);
  EXPECT_EQ(check_.state, STATE_DONE);
  EXPECT_FALSE(check_.succeeded);
}

TEST_F(AskPasswordTest, AskedForWhileACheckRunsTheDialogOpensAfterIt) {
  sockets_.scripts = {StreamScript{}, Dialogue(EmptyMailbox())};
  check_.host = "10.0.0.1";
  check_.user = "taro";
  check_.password = "secret";
  StartCheck(notifier_, TRIGGER_POLL);
  // Queued ahead of the password request, so a message that is no step must not stop the check or
  // the request behind it.
  PostMessage(notifier_, PM_RECV_GREETING + 100, 0, 0);  // not a step: passed over
  // Already in the queue while the check is under way. It has to wait until the check is done,
  // since a first check started in between would overwrite the record in use.
  PostMessage(notifier_, PM_ASKPASS, 0, 0);
  desktop_.RunUntilIdle();
  EXPECT_TRUE(check_.succeeded);
  EXPECT_EQ(OutsideCalls.passwordDialogs, 1);
  EXPECT_EQ(OutsideCalls.statesDuringDialog, std::vector<int>{STATE_ASKING});
  // One check opens two, as in the test of the OK answer; a second check would have added more.
  EXPECT_EQ(sockets_.streams.size(), 2u);  // no second check was mixed into the first
}

TEST(CheckStepsTest, TableHoldsTheMessagesInOrder) {
  auto steps = CheckSteps();
  ASSERT_EQ(steps.size(), 29u);
  // The messages must follow one another without a gap from PM_CONNECT on, so entry i answers
  // PM_CONNECT + i and the last of the 29 is PM_CONNECT + 28. A new step has to keep this order
  // and change the count above.
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].message, PM_CONNECT + i);
  EXPECT_EQ(FindCheckStep(PM_RECV_TOP)->handler, &ReceiveTopStep);
  EXPECT_EQ(FindCheckStep(PM_SEND_TOP)->handler, &SendTopStep);
  EXPECT_EQ(FindCheckStep(PM_RECV_QUIT)->handler, &ReceiveReplyStep);
  // Just below the first step; the last line of this test looks just above the last one. Both must
  // give null, which lets a window procedure pass other messages on.
  EXPECT_EQ(FindCheckStep(PM_CONNECT - 1), nullptr);
  // Several messages share this handler, so it is the message and not the handler that tells the
  // commands apart.
  EXPECT_EQ(FindCheckStep(PM_SEND_STLS)->handler, &SendCommandStep);
  EXPECT_EQ(FindCheckStep(PM_RECV_STLS)->handler, &ReceiveReplyStep);
  EXPECT_EQ(FindCheckStep(PM_LOOKUP)->handler, &ConnectWhenFound);
  EXPECT_EQ(FindCheckStep(PM_SEND_CAPA)->handler, &SendCommandStep);
  EXPECT_EQ(FindCheckStep(PM_RECV_CAPA)->handler, &ReceiveCapaStep);
  EXPECT_EQ(FindCheckStep(PM_SEND_UIDL)->handler, &SendCommandStep);
  EXPECT_EQ(FindCheckStep(PM_RECV_UIDL)->handler, &ReceiveUidlStep);
  EXPECT_EQ(FindCheckStep(PM_SEND_SASL_CAPA)->handler, &SendCommandStep);
  EXPECT_EQ(FindCheckStep(PM_RECV_SASL_CAPA)->handler, &ReceiveSaslCapaStep);
  EXPECT_EQ(FindCheckStep(PM_SEND_AUTH)->handler, &SendAuthStep);
  EXPECT_EQ(FindCheckStep(PM_RECV_AUTH)->handler, &ReceiveAuthStep);
  EXPECT_EQ(FindCheckStep(PM_SEND_LAST_UIDL)->handler, &SendCommandStep);
  EXPECT_EQ(FindCheckStep(PM_RECV_LAST_UIDL)->handler, &ReceiveLastUidlStep);
  EXPECT_EQ(FindCheckStep(PM_MAKE_CONNECTION)->handler, &MakeConnectionStep);
  EXPECT_EQ(FindCheckStep(PM_TLS_HANDSHAKE)->handler, &TlsHandshakeStep);
  EXPECT_EQ(FindCheckStep(PM_SEND_REST)->handler, &SendRestStep);
  EXPECT_EQ(FindCheckStep(PM_SEND_REST + 1), nullptr);
}

}  // namespace
