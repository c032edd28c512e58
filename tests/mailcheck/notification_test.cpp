// What a finished check shows, and new mail across checks.
#include <gtest/gtest.h>

#include <fstream>

#include "check_fixture.h"
#include "mailcheck/arrival_notice.h"
#include "mailcheck/notification.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/window.h"
#include "scripted_sockets.h"
#include "settings/settings_record.h"
#include "support/case_name.h"

namespace {

// One row: the trigger, the message and new mail counts, the five settings that matter, and the
// three wanted answers. The settings are plain ints here and are narrowed to 16 bits in the test
// body.
struct DecisionCase {
  const char* name;
  int trigger;
  int messages;
  int newMail;
  int popup, openTime, closeNoMsg, sound, moveTop;
  bool wantSound, wantList, wantRaise;
};

class DecideNotificationTest : public testing::TestWithParam<DecisionCase> {};

TEST_P(DecideNotificationTest, FollowsTheTriggerTable) {
  const DecisionCase& c = GetParam();
  ArriveSettings arrive{};
  arrive.popup = std::uint16_t(c.popup);
  arrive.PopupWindow.OpenTime = std::uint16_t(c.openTime);
  arrive.PopupWindow.CloseNoMsg = std::uint16_t(c.closeNoMsg);
  arrive.Sound = std::uint16_t(c.sound);
  arrive.MoveTop = std::uint16_t(c.moveTop);
  Notification n = DecideNotification(c.trigger, c.messages, c.newMail, arrive);
  EXPECT_EQ(n.sound, c.wantSound);
  EXPECT_EQ(n.showList, c.wantList);
  EXPECT_EQ(n.raiseIcon, c.wantRaise);
}

// A first check with mail sounds and shows the list even with sound and popup at 0. An empty
// mailbox shows the list only if open time and closeNoMsg are both 0. An opening by hand or
// otherwise under TRIGGER_OPEN makes no sound. A poll acts only on new mail: sound and popup then
// follow their settings, and the icon is raised only with popup and moveTop both on.
INSTANTIATE_TEST_SUITE_P(
    Triggers, DecideNotificationTest,
    testing::Values(
        //            name                     trigger        msg new pop open cnm snd top  sound  list   raise
        DecisionCase{"FirstWithMailSoundOff", TRIGGER_FIRST, 2, 0, 0, 10, 1, 0, 1, true, true, false},
        DecisionCase{"FirstEmptyListStaysOpen", TRIGGER_FIRST, 0, 0, 1, 0, 0, 1, 1, false, true, false},
        DecisionCase{"FirstEmptyDefaultOpenTime", TRIGGER_FIRST, 0, 0, 1, 10, 0, 1, 1, false, false, false},
        DecisionCase{"FirstEmptyCloseNoMsg", TRIGGER_FIRST, 0, 0, 1, 0, 1, 1, 1, false, false, false},
        DecisionCase{"OpenWithMailNeverSounds", TRIGGER_OPEN, 3, 3, 0, 10, 1, 1, 1, false, true, false},
        DecisionCase{"OpenEmptyListStaysOpen", TRIGGER_OPEN, 0, 0, 0, 0, 0, 1, 1, false, true, false},
        DecisionCase{"OpenEmptyOtherwise", TRIGGER_OPEN, 0, 0, 1, 5, 0, 1, 1, false, false, false},
        DecisionCase{"PollNothingNew", TRIGGER_POLL, 4, 0, 1, 0, 0, 1, 1, false, false, false},
        DecisionCase{"PollNewPopupMoveTop", TRIGGER_POLL, 4, 1, 1, 10, 1, 0, 1, false, true, true},
        DecisionCase{"PollNewPopupOnly", TRIGGER_POLL, 4, 1, 1, 10, 1, 1, 0, true, true, false},
        DecisionCase{"PollNewPopupOffMoveTopOn", TRIGGER_POLL, 4, 1, 0, 10, 1, 1, 1, true, false, false},
        DecisionCase{"PollNewAllOff", TRIGGER_POLL, 4, 2, 0, 10, 1, 0, 0, false, false, false},
        DecisionCase{"NoTrigger", 0, 4, 4, 1, 0, 0, 1, 1, false, false, false}),
    CaseName());

// Whole checks on the headless desktop with a list window beside the icon.
class NotificationTest : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    // A second window gives the tests something to compare the icon's place in the window order
    // with.
    other_ = CreateWindow("MailCheckTestWindow", "other", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                          nullptr, nullptr, nullptr);
    ShowWindow(notifier_, SW_SHOWMINNOACTIVE);
    ShowWindow(other_, SW_SHOW);
    // The temporary stream closes at the end of this statement, so the sound file is complete on
    // disk before a check can look for it.
    std::ofstream(log_.Directory() + "/arrive.wav") << "RIFF";
    lstrcpyn(Settings.Arrive.SoundFile, (log_.Directory() + "/arrive.wav").c_str(),
             sizeof Settings.Arrive.SoundFile);
  }
  // A check of a mailbox holding messages with these Message-Ids (or, for an
  // empty text, no Message-Id line).
  void Check(int trigger, const std::vector<std::string>& ids) {
    // The script is the exact exchange a good check must hold: STAT announces as many messages as
    // there are ids, then one TOP per message, numbered from 1, then QUIT.
    Pop3Session session = LoggedIn().Expect("STAT\r\n").Reply("+OK " + std::to_string(ids.size()) + " 0\r\n");
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::string& id = ids[i];
      std::string headers = id.empty() ? "From: a@x\r\nDate: d\r\nSubject: s\r\n" : "Message-Id: " + id + "\r\n";
      session.Expect("TOP " + std::to_string(i + 1) + " 0\r\n").Reply(TopReply(headers));
    }
    session.Expect("QUIT\r\n").Reply("+OK\r\n");
    sockets_.scripts = {StreamScript{}, Dialogue(std::move(session))};
    // A list left open by an earlier check would make ListShown true whatever this check does, so
    // it is hidden first.
    ShowWindow(list_, SW_HIDE);
    RunCheck(trigger, "10.0.0.1");
  }
  bool ListShown() const { return desktop_.State(list_).shown; }
  // The desktop keeps its sounds across checks, so tests that run several checks compare running
  // totals.
  std::size_t Sounds() { return desktop_.Shell().sounds().size(); }

  ScriptedSockets sockets_;
  HWND other_ = nullptr;
};

TEST_F(NotificationTest, FirstCheckWithMailSoundsAndShowsTheListWithoutFocus) {
  // The first check must sound although the setting is off.
  Settings.Arrive.Sound = 0;
  Check(TRIGGER_FIRST, {"<1>"});
  ASSERT_EQ(Sounds(), 1u);
  EXPECT_EQ(desktop_.Shell().sounds()[0].flags, 0x13u);
  EXPECT_TRUE(ListShown());
  EXPECT_NE(GetActiveWindow(), list_);
  EXPECT_EQ(OutsideCalls.placements, 1);
}

TEST_F(NotificationTest, FirstCheckOfAnEmptyMailboxWithDefaultsShowsNothing) {
  Check(TRIGGER_FIRST, {});
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Sounds(), 0u);
}

// The second mailbox lost <2> and changed its order, yet holds nothing new. The list is still
// filled again with the two messages left, which the second placement and the listed count show.
TEST_F(NotificationTest, PollWithOnlyKnownMessagesShowsNothingButRefillsTheList) {
  Check(TRIGGER_FIRST, {"<1>", "<2>", "<3>"});
  Settings.Arrive.Sound = 1;
  Check(TRIGGER_POLL, {"<3>", "<1>"});
  EXPECT_EQ(check_.newMailCount, 0);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Sounds(), 1u);  // only the first check's
  EXPECT_EQ(OutsideCalls.placements, 2);
  EXPECT_EQ(OutsideCalls.listed.size(), 2u);
}

TEST_F(NotificationTest, PollWithNewMailShowsTheListAndRaisesTheIcon) {
  Check(TRIGGER_FIRST, {"<1>"});
  Settings.Arrive.popup = 1;
  Settings.Arrive.MoveTop = 1;
  Settings.Arrive.Sound = 0;
  // The other window goes to the top first, so the icon can only end up above it if the check
  // raises it. A smaller zIndex is nearer the top.
  SetWindowPos(other_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Check(TRIGGER_POLL, {"<1>", "<2>"});
  EXPECT_EQ(check_.newMailCount, 1);
  EXPECT_TRUE(ListShown());
  EXPECT_LT(desktop_.State(notifier_).zIndex, desktop_.State(other_).zIndex);
  EXPECT_EQ(Sounds(), 1u);
}

// MoveTop alone does not raise the icon: with popup off, the other window stays above it. The two
// sounds are the first check's and this poll's.
TEST_F(NotificationTest, PollWithNewMailAndPopupOffOnlySounds) {
  Check(TRIGGER_FIRST, {"<1>"});
  Settings.Arrive.popup = 0;
  Settings.Arrive.MoveTop = 1;
  Settings.Arrive.Sound = 1;
  SetWindowPos(other_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Check(TRIGGER_POLL, {"<2>"});
  EXPECT_FALSE(ListShown());
  EXPECT_GT(desktop_.State(notifier_).zIndex, desktop_.State(other_).zIndex);
  EXPECT_EQ(Sounds(), 2u);
}

// Check sends the same From, Date and Subject for an empty id each time, and that must be enough
// to know the message again.
TEST_F(NotificationTest, MessageWithoutMessageIdIsNewOnlyOnce) {
  Check(TRIGGER_FIRST, {"", "<1>"});
  Check(TRIGGER_POLL, {"", "<1>"});
  EXPECT_EQ(check_.newMailCount, 0);
}

TEST_F(NotificationTest, FailedChecksAreNoReferenceForNewMail) {
  Check(TRIGGER_FIRST, {"<1>", "<2>"});
  EXPECT_EQ(check_.newMailCount, 2);
  // With popup and sound on, mail wrongly taken for new would show in the list and in the sound
  // count below.
  Settings.Arrive.popup = 1;
  Settings.Arrive.Sound = 1;
  // Refused, then a wrong password.
  sockets_.scripts = {StreamScript{}, StreamScript{false, true, {}}};
  RunCheck(TRIGGER_POLL, "10.0.0.1");
  ASSERT_EQ(check_.error, CHECKERR_CONNECT);
  sockets_.scripts = {StreamScript{}, StreamScript{false, false, {"+OK\r\n+OK\r\n", "-ERR wrong\r\n", "+OK\r\n"}}};
  RunCheck(TRIGGER_POLL, "10.0.0.1");
  ASSERT_EQ(check_.error, CHECKERR_PASS);
  // The connection drops after the first header.
  sockets_.scripts = {StreamScript{}, StreamScript{false, false, {"+OK\r\n+OK\r\n+OK\r\n", "+OK 2 0\r\n",
                                                                  TopReply("Message-Id: <1>\r\n")}}};
  RunCheck(TRIGGER_POLL, "10.0.0.1");
  ASSERT_EQ(check_.error, CHECKERR_TRANSACTION);
  // The dropped check had read only <1> of two messages. If its ids had become the reference, <2>
  // would count as new here; the comparison must still be with the first check, which knew both.
  Check(TRIGGER_POLL, {"<2>", "<1>"});
  ASSERT_EQ(check_.error, CHECKERR_NONE);
  EXPECT_EQ(check_.newMailCount, 0);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Sounds(), 1u);  // only the first check's
}

// A failed check leaves no ids behind, so the first good one has nothing to compare with and both
// messages are new, even on a poll.
TEST_F(NotificationTest, FirstGoodCheckAfterOnlyFailuresCountsAllAsNew) {
  RunCheck(TRIGGER_POLL, "nowhere.example");
  ASSERT_EQ(check_.error, CHECKERR_HOST);
  Check(TRIGGER_POLL, {"<1>", "<2>"});
  EXPECT_EQ(check_.newMailCount, 2);
}

// [Arrive] Notify: one desktop notification for each good check with new
// mail, telling the program's own sound apart; nothing without new mail,
// after a failure or with the setting off.
TEST_F(NotificationTest, ChecksWithNewMailSendOneDesktopNotificationEach) {
  // The size is read anew on each call, so the same lambda gives the running total after every
  // check.
  auto notices = [this] { return desktop_.Shell().notifications().size(); };
  Check(TRIGGER_FIRST, {"<1>"});
  EXPECT_EQ(notices(), 0u) << "off by default";
  Settings.Arrive.Notify = 1;
  Settings.Arrive.Sound = 1;
  // <1> is known from the first check, so two of the three messages are new, and the summary must
  // say 2, not 3.
  Check(TRIGGER_POLL, {"<1>", "<2>", "<3>"});
  ASSERT_EQ(notices(), 1u);
  const DesktopNotification& first = desktop_.Shell().notifications()[0];
  EXPECT_EQ(first.summary, "\x90V\x92\x85\x83\x81\x81[\x83\x8b 2\x92\xca");  // 新着メール 2通
  EXPECT_EQ(first.category, "email.arrived");
  EXPECT_TRUE(first.suppressSound) << "the program plays its sound";
  EXPECT_EQ(first.window, list_);
  EXPECT_EQ(first.message, LM_OPEN);
  EXPECT_EQ(first.icon, "APP_ICON");
  Check(TRIGGER_POLL, {"<1>", "<2>", "<3>"});
  EXPECT_EQ(notices(), 1u) << "nothing new";
  // With the program's own sound off, the notification no longer asks the desktop to stay silent.
  Settings.Arrive.Sound = 0;
  Check(TRIGGER_POLL, {"<4>"});
  ASSERT_EQ(notices(), 2u);
  EXPECT_FALSE(desktop_.Shell().notifications()[1].suppressSound);
  sockets_.scripts = {StreamScript{}, StreamScript{false, true, {}}};
  RunCheck(TRIGGER_POLL, "10.0.0.1");
  EXPECT_EQ(notices(), 2u) << "a failed check";
}

// STAT announces one message, so a good first check would sound and show the list. The refused TOP
// makes it a failure instead: QUIT is still sent, the socket is closed, and the list is not even
// filled.
TEST_F(NotificationTest, FailedCheckClosesTheSocketAndShowsNothing) {
  sockets_.scripts = {StreamScript{}, Dialogue(LoggedIn()
                                                   .Expect("STAT\r\n").Reply("+OK 1 0\r\n")
                                                   .Expect("TOP 1 0\r\n").Reply("-ERR gone\r\n")
                                                   .Expect("QUIT\r\n").Reply("+OK\r\n"))};
  RunCheck(TRIGGER_FIRST, "10.0.0.1");
  EXPECT_EQ(check_.error, CHECKERR_TRANSACTION);
  EXPECT_EQ(check_.serverSocket, INVALID_SOCKET);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Sounds(), 0u);
  EXPECT_EQ(OutsideCalls.placements, 0);
}

}  // namespace
