// The step chain against the scripted POP3 server on loopback.
#include <gtest/gtest.h>

#include "check_fixture.h"
#include "mailcheck/transfer.h"
#include "pop3_script_server/pop3_script_server.h"
#include "resources/texts.h"
#include "settings/settings_record.h"
#include "support/case_name.h"

namespace {

using Lines = std::vector<std::string>;

class ReplyStepsTest : public CheckFixture {
 protected:
  // Call this before RunCheck: the port is known only once the server exists, and the check finds
  // the server through Settings.
  void Serve(Pop3Session session) {
    server_ = std::make_unique<Pop3ScriptServer>(std::move(session));
    Settings.Port = server_->Port();
  }
  // Held by the fixture so that a test can still ask for the received lines and script failures
  // after the check has ended.
  std::unique_ptr<Pop3ScriptServer> server_;
};

TEST_F(ReplyStepsTest, CheckOfTwoMessagesAsksTopForEachThenQuits) {
  Serve(LoggedIn()
            .Expect("STAT\r\n").Reply("+OK 2 320\r\n")
            .Expect("TOP 1 0\r\n").Reply(TopReply("From: a@x\r\nMessage-Id: <1@x>\r\n"))
            .Expect("TOP 2 0\r\n").Reply(TopReply("From: b@x\r\nMessage-Id: <2@x>\r\n"))
            .Expect("QUIT\r\n").Reply("+OK bye\r\n"));
  RunCheck(TRIGGER_FIRST);
  EXPECT_EQ(server_->Failures(), Lines{});
  EXPECT_EQ(server_->Lines(), (Lines{"USER taro\r\n", "PASS secret\r\n", "STAT\r\n", "TOP 1 0\r\n",
                                     "TOP 2 0\r\n", "QUIT\r\n"}));
  EXPECT_EQ(check_.error, CHECKERR_NONE);
  EXPECT_EQ(check_.state, STATE_DONE);
  EXPECT_TRUE(check_.succeeded);
  EXPECT_EQ(check_.serverSocket, INVALID_SOCKET);
  EXPECT_EQ(check_.messageCount, 2);
  EXPECT_EQ(check_.newMailCount, 2);
  ASSERT_EQ(OutsideCalls.listed.size(), 2u);
  // Entries count from 0 while POP3 counts from 1, so the reply to "TOP 2 0" is entry 1.
  EXPECT_EQ(OutsideCalls.listed[1]->index, 1);
  EXPECT_EQ(OutsideCalls.listed[1]->address, "b@x");
  EXPECT_EQ(OutsideCalls.captions, Lines{"2 mails"});
  EXPECT_EQ(OutsideCalls.stateIcons, 1);
  EXPECT_EQ(OutsideCalls.passwordDialogs, 0);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ReplyStepsTest, EmptyMailboxMakesNoTablesAndSucceeds) {
  Serve(LoggedIn().Expect("STAT\r\n").Reply("+OK 0 0\r\n").Expect("QUIT\r\n").Reply("+OK\r\n"));
  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(server_->Failures(), Lines{});
  EXPECT_TRUE(check_.succeeded);
  EXPECT_EQ(check_.messageCount, 0);
  // With no messages there are no ids to keep for the next check, yet the list is still placed
  // once, so the window also learns of an empty mailbox.
  EXPECT_FALSE(check_.previousIds);
  EXPECT_EQ(OutsideCalls.placements, 1);
  EXPECT_EQ(OutsideCalls.captions, Lines{"0 mails"});
}

TEST_F(ReplyStepsTest, CountMustFollowExactlyOneSpace) {
  // The second space makes the count read as 0 instead of failing the check, so the script expects
  // QUIT straight after STAT and no TOP.
  Serve(LoggedIn().Expect("STAT\r\n").Reply("+OK  5 100\r\n").Expect("QUIT\r\n").Reply("+OK\r\n"));
  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(server_->Failures(), Lines{});
  EXPECT_TRUE(check_.succeeded);
  EXPECT_EQ(check_.messageCount, 0);
}

// One failing single-line reply: the step, what the server answers, and
// what the check must make of it.
enum class Answer { Negative, Other, EmptyLine, OverLong };

// `name` is not owned; the strings behind it must outlive the registered test cases.
struct ReplyFailure {
  const char* name;
  int failingStep;  // how many replies succeed before: 0 greeting .. 4 QUIT
  Answer answer;
  int error;
};

const char* const kStepNames[] = {"CONNECT", "USER", "PASS", "STAT", "QUIT"};

// Negative is a proper refusal. Other and EmptyLine are complete lines that start with neither
// "+OK" nor "-ERR". OverLong has 4 + 600 + 2 = 606 bytes, which the check treats as a failed
// receive and not as a bad reply.
std::string AnswerBytes(Answer answer) {
  switch (answer) {
    case Answer::Negative: return "-ERR not now\r\n";
    case Answer::Other: return "OK\r\n";
    case Answer::EmptyLine: return "\r\n";
    case Answer::OverLong: return "+OK " + std::string(600, 'x') + "\r\n";
  }
  return {};
}

// The session up to the failing reply, then QUIT (unless QUIT itself fails).
Pop3Session FailingSession(int failingStep, Answer answer) {
  // The greeting comes without a command, hence the null at step 0. There is no good reply for
  // QUIT because step 4 is reached only when it is the failing one. "+OK 0 0" keeps TOP out of the
  // session, so the steps stay at five.
  const char* commands[] = {nullptr, "USER taro\r\n", "PASS secret\r\n", "STAT\r\n", "QUIT\r\n"};
  const char* goodReplies[] = {"+OK ready\r\n", "+OK\r\n", "+OK\r\n", "+OK 0 0\r\n"};
  Pop3Session session;
  for (int step = 0; step <= failingStep; ++step) {
    if (step == 0) session.Greeting();
    else session.Expect(commands[step]);
    session.Reply(step == failingStep ? AnswerBytes(answer) : goodReplies[step]);
  }
  // After any earlier failure the check still says goodbye, and the script must expect that. When
  // QUIT is the failing step, the loop has already added it.
  if (failingStep < 4) session.Expect("QUIT\r\n").Reply("+OK\r\n");
  return session;
}

class ReplyFailureTest : public ReplyStepsTest, public testing::WithParamInterface<ReplyFailure> {};

TEST_P(ReplyFailureTest, SetsTheErrorTellsTheUserAndStillQuits) {
  const ReplyFailure& c = GetParam();
  Serve(FailingSession(c.failingStep, c.answer));
  RunCheck(TRIGGER_FIRST);
  EXPECT_EQ(server_->Failures(), Lines{});
  ASSERT_FALSE(server_->Lines().empty());
  EXPECT_EQ(server_->Lines().back(), "QUIT\r\n");
  EXPECT_EQ(check_.error, c.error);
  EXPECT_EQ(check_.state, STATE_DONE);  // after the password dialog that came back
  EXPECT_FALSE(check_.succeeded);
  EXPECT_EQ(check_.serverSocket, INVALID_SOCKET);
  EXPECT_EQ(check_.messageCount, 0);
  EXPECT_EQ(OutsideCalls.captions, Lines{"not connected"});
  EXPECT_EQ(OutsideCalls.passwordDialogs, 1);  // a failed first check asks again

  // The log names the step whose reply could not be received: for step 2 it is "ERR: RECEIVE AFTER
  // PASS".
  std::string errLine = std::string("ERR: RECEIVE AFTER ") + kStepNames[c.failingStep] + "\n";
  bool logged = log_.LogText().find(errLine) != std::string::npos;
  // Each kind of failure is told in one place only. A refusal shows the server's own line, an
  // unknown reply shows a fixed text, and a failed receive goes to the log without a box.
  switch (c.answer) {
    case Answer::Negative:
      EXPECT_EQ(BoxTexts(), Lines{"-ERR not now\r\n"});
      EXPECT_FALSE(logged);
      break;
    case Answer::Other:
    case Answer::EmptyLine:
      EXPECT_EQ(BoxTexts(), Lines{texts::kBadServerReply});
      EXPECT_FALSE(logged);
      break;
    case Answer::OverLong:
      EXPECT_EQ(BoxTexts(), Lines{});
      EXPECT_TRUE(logged);
      break;
  }
  for (const MessageBoxRecord& box : desktop_.MessageBoxes()) {
    EXPECT_EQ(box.caption, "ZUPO");
    EXPECT_EQ(box.style, 0x30u);
    EXPECT_EQ(box.owner, notifier_);
  }
}

// Pairs each of the five steps with each of the four answers, 20 cases in all. The error depends
// on the step alone, and STAT and QUIT share CHECKERR_TRANSACTION.
std::vector<ReplyFailure> AllReplyFailures() {
  const int errors[] = {CHECKERR_CONNECT, CHECKERR_USER, CHECKERR_PASS, CHECKERR_TRANSACTION,
                        CHECKERR_TRANSACTION};
  const std::pair<Answer, const char*> answers[] = {{Answer::Negative, "Negative"},
                                                    {Answer::Other, "Other"},
                                                    {Answer::EmptyLine, "EmptyLine"},
                                                    {Answer::OverLong, "ReceiveFailure"}};
  // Static because the cases keep bare pointers into these strings after the function has
  // returned.
  static std::vector<std::string> names;
  std::vector<ReplyFailure> cases;
  // Room for all 5 * 4 names up front. If the vector grew later, it would move its strings and
  // could leave the `name` pointers already handed out dangling, so raise this number along with
  // the steps or answers.
  names.reserve(20);
  for (int step = 0; step < 5; ++step) {
    for (auto [answer, answerName] : answers) {
      names.push_back(std::string(kStepNames[step]) + answerName);
      cases.push_back({names.back().c_str(), step, answer, errors[step]});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, ReplyFailureTest, testing::ValuesIn(AllReplyFailures()),
                         CaseName());

TEST_F(ReplyStepsTest, PollingCheckShowsNoBoxAndDoesNotAskForThePassword) {
  // Step 2 is PASS. The same refusal under TRIGGER_FIRST brings a box and the password dialog; a
  // polling check leaves its trace only in the error and the caption.
  Serve(FailingSession(2, Answer::Negative));
  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(check_.error, CHECKERR_PASS);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(OutsideCalls.passwordDialogs, 0);
  EXPECT_EQ(OutsideCalls.captions, Lines{"not connected"});
}

TEST_F(ReplyStepsTest, FailedOpenCheckShowsItsBoxButDoesNotAskForThePassword) {
  // Step 1 is USER. The box and the password dialog depend on the trigger separately: TRIGGER_OPEN
  // gives the first without the second.
  Serve(FailingSession(1, Answer::Other));
  RunCheck(TRIGGER_OPEN);
  EXPECT_EQ(BoxTexts(), Lines{texts::kBadServerReply});
  EXPECT_EQ(OutsideCalls.passwordDialogs, 0);
}

TEST_F(ReplyStepsTest, ServerThatClosesAfterGreetingEndsTheCheckFailed) {
  // The connection closes in place of the reply to USER, so the QUIT that follows has to fail too,
  // and that second failure must not replace the first.
  Serve(Pop3Session().Greeting("+OK ready\r\n").Expect("USER taro\r\n").Close());
  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(check_.error, CHECKERR_USER);  // the first failure stands, not QUIT's
  EXPECT_EQ(check_.failure, texts::kBadServerReply);
  // A failed polling check ends in STATE_NONE, whereas the failed first checks above end in
  // STATE_DONE after their dialog.
  EXPECT_EQ(check_.state, STATE_NONE);
  EXPECT_EQ(check_.serverSocket, INVALID_SOCKET);
}

// Servers that hang up after a wrong password: the user sees the failure
// that happened, once.
enum class QuitEnd { Close, Reset, Negative, OverLong };

class QuitAfterFailureTest : public ReplyStepsTest, public testing::WithParamInterface<QuitEnd> {};

TEST_P(QuitAfterFailureTest, FirstFailureIsTheOneTheUserSees) {
  // The script stops at the expected QUIT, and the switch below adds how the server ends the
  // session.
  Pop3Session session = Pop3Session()
                            .Greeting("+OK ready\r\n")
                            .Expect("USER taro\r\n").Reply("+OK\r\n")
                            .Expect("PASS secret\r\n").Reply("-ERR wrong password\r\n")
                            .Expect("QUIT\r\n");
  switch (GetParam()) {
    case QuitEnd::Close: session.Close(); break;
    case QuitEnd::Reset: session.Reset(); break;
    case QuitEnd::Negative: session.Reply("-ERR bye\r\n"); break;
    case QuitEnd::OverLong: session.Reply("+OK " + std::string(600, 'x') + "\r\n"); break;
  }
  Serve(std::move(session));
  RunCheck(TRIGGER_FIRST);
  EXPECT_EQ(server_->Failures(), Lines{});
  // One box only: neither the "-ERR bye" nor a broken connection at QUIT may add a second or
  // replace the text about the password.
  EXPECT_EQ(BoxTexts(), Lines{"-ERR wrong password\r\n"});
  EXPECT_EQ(check_.error, CHECKERR_PASS);
  EXPECT_EQ(check_.failure, "-ERR wrong password\r\n");
  EXPECT_EQ(check_.serverSocket, INVALID_SOCKET);
  EXPECT_EQ(OutsideCalls.passwordDialogs, 1);
  // The socket is closed and logged even when QUIT gets no usable reply.
  EXPECT_NE(log_.LogText().find("CLOSE SOCKET\n\n"), std::string::npos);
}

std::string QuitEndName(const testing::TestParamInfo<QuitEnd>& info) {
  // Indexed by the enum's value, so the names must stay in the order of QuitEnd.
  const char* const names[] = {"Close", "Reset", "Negative", "OverLong"};
  return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ends, QuitAfterFailureTest,
                         testing::Values(QuitEnd::Close, QuitEnd::Reset, QuitEnd::Negative, QuitEnd::OverLong),
                         QuitEndName);

TEST_F(ReplyStepsTest, HeaderBlockThatFailsEndsTheCheckAfterQuit) {
  // The first header block succeeds and the second is refused, so the check already holds an entry
  // when it fails, and the expectations below can show that it is thrown away.
  Serve(LoggedIn()
            .Expect("STAT\r\n").Reply("+OK 2 320\r\n")
            .Expect("TOP 1 0\r\n").Reply(TopReply("Message-Id: <1@x>\r\n"))
            .Expect("TOP 2 0\r\n").Reply("-ERR no such message\r\n")
            .Expect("QUIT\r\n").Reply("+OK\r\n"));
  RunCheck(TRIGGER_FIRST);
  EXPECT_EQ(server_->Failures(), Lines{});
  EXPECT_EQ(server_->Lines().back(), "QUIT\r\n");
  EXPECT_EQ(check_.error, CHECKERR_TRANSACTION);
  // Counted from 0, so this is the message asked for with "TOP 2 0".
  EXPECT_EQ(check_.topIndex, 1);
  // Even under TRIGGER_FIRST a refused header block brings no box; it is found only in the log.
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_NE(log_.LogText().find("RECV (Multi Line)\r\nERR: RECEIVE AFTER TOP\n"), std::string::npos);
  EXPECT_FALSE(check_.pendingEntries);  // released by FinishCheck
  EXPECT_EQ(OutsideCalls.placements, 0);
  EXPECT_FALSE(check_.previousIds);  // what a failed check read is no reference for the next
  EXPECT_EQ(OutsideCalls.passwordDialogs, 1);
}

TEST_F(ReplyStepsTest, BadQuitReplyStillClosesAndEndsTheCheck) {
  // Everything up to QUIT goes well, but the missing reply to QUIT still makes the check a failed
  // one, so the list is not placed.
  Serve(LoggedIn().Expect("STAT\r\n").Reply("+OK 0 0\r\n").Expect("QUIT\r\n").Close());
  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(check_.error, CHECKERR_TRANSACTION);
  EXPECT_EQ(check_.serverSocket, INVALID_SOCKET);
  EXPECT_NE(log_.LogText().find("CLOSE SOCKET\n\n"), std::string::npos);
  EXPECT_EQ(OutsideCalls.placements, 0);
}

}  // namespace
