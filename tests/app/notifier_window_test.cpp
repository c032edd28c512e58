// The notifier window procedure on the headless desktop: polling, opening
// the icon, destruction, the state icon and the two animations.
#include "app/apply_settings.h"
#include "app_fixture.h"
#include "app/notifier_display.h"
#include "platform/core/backend/backend.h"
#include "recording_notifier.h"
#include "resources/texts.h"

namespace {

constexpr std::int64_t kMinute = 60000;

// Drives a notifier window by moving the headless clock. Check starts are recorded in CheckStarts
// instead of run, so a test plays the outcome of a check by setting check_ by hand.
class NotifierWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    window_ = CreateRecordingNotifier(desktop_, &check_);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    // A test may have destroyed the window itself. The class goes after its window, so that the
    // next SetUp can register the same name again.
    if (IsWindow(window_)) DestroyWindow(window_);
    UnregisterClass("RecordingNotifier", nullptr);
    AppTest::TearDown();
  }

  // Besides collecting the minutes, this fails the test if a recorded start was not a poll that
  // went straight to PM_CONNECT.
  std::vector<std::int64_t> PollMinutes() const {
    std::vector<std::int64_t> minutes;
    for (const CheckStart& start : CheckStarts) {
      EXPECT_EQ(start.message, UINT(PM_CONNECT));
      EXPECT_EQ(start.trigger, TRIGGER_POLL);
      minutes.push_back(start.minute);
    }
    return minutes;
  }

  std::vector<std::uint32_t> ShownPixels() const { return PixelsOf(desktop_.State(window_).classIcon); }

  // The resources that the next `count` animation steps show.
  std::vector<std::vector<std::uint32_t>> StepFrames(int count, int speed) {
    std::vector<std::vector<std::uint32_t>> shown;
    for (int i = 0; i < count; ++i) {
      // One interval per sample gives one animation step, so speed has to match the Speed setting
      // of the set being shown.
      desktop_.Advance(speed);
      shown.push_back(ShownPixels());
    }
    return shown;
  }
  static std::vector<std::vector<std::uint32_t>> Resources(std::vector<unsigned> ids) {
    std::vector<std::vector<std::uint32_t>> pixels;
    for (unsigned id : ids) pixels.push_back(ResourcePixels(id));
    return pixels;
  }

  // Leaves check_ as a successful check would. The count then picks the picture: 0 stands for the
  // empty box, more for arrived mail.
  void SucceedWith(int messages) {
    check_.succeeded = true;
    check_.state = STATE_DONE;
    check_.messageCount = messages;
  }

  HWND window_ = nullptr;
};

TEST_F(NotifierWindowTest, PollsEveryPollingTimeMinutes) {
  Settings.PollingTime = 5;
  desktop_.Advance(15 * kMinute);
  EXPECT_EQ(PollMinutes(), (std::vector<std::int64_t>{5, 10, 15}));
}

TEST_F(NotifierWindowTest, APollThatFallsDueWhileBusyIsSkippedNotPostponed) {
  Settings.PollingTime = 5;
  // The poll of minute 5 meets a running check and the one of minute 10 meets STATE_ASKING. Both
  // are dropped, and becoming idle in between does not make up for them, so the first start comes
  // at minute 15.
  check_.state = STATE_CHECKING;
  desktop_.Advance(5 * kMinute);
  check_.state = STATE_DONE;
  desktop_.Advance(4 * kMinute);
  EXPECT_TRUE(PollMinutes().empty());
  check_.state = STATE_ASKING;
  desktop_.Advance(1 * kMinute);
  check_.state = STATE_NONE;
  desktop_.Advance(5 * kMinute);
  EXPECT_EQ(PollMinutes(), (std::vector<std::int64_t>{15}));
}

TEST_F(NotifierWindowTest, ALoweredPollingTimeTakesEffectAtTheNextMinute) {
  Settings.PollingTime = 10;
  desktop_.Advance(7 * kMinute);
  // Seven minutes have already passed, more than the new time of 5, so the tick of minute 8 polls
  // at once. Counting restarts there, which puts the next poll at 13.
  Settings.PollingTime = 5;
  desktop_.Advance(6 * kMinute);
  EXPECT_EQ(PollMinutes(), (std::vector<std::int64_t>{8, 13}));
}

// Each recorded check ends at once without error.
void EndAtOnce(HWND window) {
  // Runs as AfterRecordedStart inside the window procedure, so the check is over before the clock
  // moves on.
  MailCheck* check = CheckOf(window);
  check->state = STATE_CHECKING;
  FinishCheck(window, check);
}

// A LOGIN-DELAY the server announced keeps polls that far apart; without one
// they keep the polling time.
TEST_F(NotifierWindowTest, PollsKeepTheAnnouncedLoginDelay) {
  struct Case {
    std::optional<int> loginDelay;
    std::vector<std::int64_t> minutes;
  };
  // The last case leaves its wait behind; a check that waits for nothing
  // ignores the end of a stale one.
  for (const Case& c : {Case{std::nullopt, {3, 6, 9, 12, 15, 18}}, Case{60, {3, 6, 9, 12, 15, 18}},
                        Case{300, {3, 8, 13, 18}}}) {
    // The cases share one window and one clock. Without these resets, the minutes counted and the
    // last check's end would carry over from the case before.
    CheckStarts.clear();
    MinuteCounter = 0;
    check_.loginDelay = c.loginDelay;
    check_.lastCheckEnd.reset();
    AfterRecordedStart = EndAtOnce;
    Settings.PollingTime = 3;
    // The clock is not reset, so the second case begins at minute 18; subtracting the start makes
    // the minutes comparable. With a delay of 300 seconds, the poll at 3 pushes the next from 6 to
    // 8, while 60 seconds is shorter than the polling time and changes nothing.
    const std::int64_t start = desktop_.Now() / kMinute;
    desktop_.Advance(18 * kMinute);
    std::vector<std::int64_t> minutes = PollMinutes();
    for (std::int64_t& minute : minutes) minute -= start;
    EXPECT_EQ(minutes, c.minutes) << c.loginDelay.value_or(0);
  }
}

// Opening the icon inside the delay starts the check when it has passed;
// meanwhile the caption says it waits, and polls add nothing.
TEST_F(NotifierWindowTest, AManualCheckInsideTheLoginDelayWaitsForIt) {
  Settings.PollingTime = 4;
  // The first request to open the icon is ignored; this counts it as already seen, so that the one
  // below takes effect.
  OpenSeen = 1;
  AfterRecordedStart = EndAtOnce;
  check_.loginDelay = 300;
  desktop_.Advance(4 * kMinute);
  ASSERT_EQ(CheckStarts.size(), 1u);
  CheckStarts.clear();

  // The poll at minute 4 ended at once, so the delay of 300 seconds lasts until minute 9. Opening
  // at minute 5 leaves four minutes to wait, and the poll due at minute 8 falls inside them.
  desktop_.Advance(1 * kMinute);
  desktop_.OpenIcon(window_);
  desktop_.RunUntilIdle();
  char caption[256];
  GetWindowText(window_, caption, sizeof caption);
  EXPECT_STREQ(caption, texts::kLoginDelayCaption);
  // Stops one millisecond short of the end of the delay, so the single millisecond that follows
  // proves the exact moment.
  desktop_.Advance(4 * kMinute - 1);
  EXPECT_TRUE(CheckStarts.empty());

  desktop_.Advance(1);
  ASSERT_EQ(CheckStarts.size(), 1u);
  EXPECT_EQ(CheckStarts[0].message, UINT(PM_CONNECT));
  EXPECT_EQ(CheckStarts[0].trigger, TRIGGER_OPEN) << "the poll that fell due meanwhile took nothing over";
  EXPECT_EQ(CheckStarts[0].minute, 9);
  GetWindowText(window_, caption, sizeof caption);
  EXPECT_STRNE(caption, texts::kLoginDelayCaption);
}

TEST_F(NotifierWindowTest, OpeningTheIconStartsWorkButNeverOpensIt) {
  // An error left from before shows that the ignored first request starts nothing, and that the
  // second one clears it.
  check_.error = CHECKERR_PASS;
  desktop_.OpenIcon(window_);
  desktop_.RunUntilIdle();
  EXPECT_TRUE(CheckStarts.empty()) << "the first request is ignored";

  desktop_.OpenIcon(window_);
  desktop_.RunUntilIdle();
  ASSERT_EQ(CheckStarts.size(), 1u);
  EXPECT_EQ(CheckStarts[0].message, UINT(PM_ASKPASS)) << "no check has succeeded yet";
  EXPECT_EQ(check_.error, CHECKERR_NONE);

  SucceedWith(0);
  check_.state = STATE_CHECKING;
  desktop_.OpenIcon(window_);
  desktop_.RunUntilIdle();
  EXPECT_EQ(CheckStarts.size(), 1u) << "nothing while a check runs";

  check_.state = STATE_DONE;
  desktop_.OpenIcon(window_);
  desktop_.RunUntilIdle();
  ASSERT_EQ(CheckStarts.size(), 2u);
  EXPECT_EQ(CheckStarts[1].message, UINT(PM_CONNECT));
  EXPECT_EQ(CheckStarts[1].trigger, TRIGGER_OPEN);
  EXPECT_TRUE(desktop_.State(window_).minimized);
}

TEST_F(NotifierWindowTest, DestructionReleasesTheIconsAndEndsTheLoop) {
  ApplySettings(window_);
  ASSERT_FALSE(ArriveIcons.frames.empty());
  // The raw handle is noted while AppIcon still owns the icon, so that after destruction the test
  // can ask whether it was really released.
  const HICON appIcon = AppIcon.get();
  ASSERT_NE(appIcon, nullptr);
  EXPECT_EQ(SendMessage(window_, WM_QUERYDRAGICON, 0, 0), reinterpret_cast<LRESULT>(appIcon));
  DestroyWindow(window_);
  EXPECT_EQ(desktop_.QuitCode(), std::optional<int>(0));
  EXPECT_TRUE(ArriveIcons.frames.empty());
  EXPECT_TRUE(EmptyIcons.frames.empty());
  EXPECT_EQ(IconPixels(appIcon), nullptr) << "the icon was given back";
}

TEST_F(NotifierWindowTest, ApplyingShowsTheNotConnectedStateAndSetsTopMost) {
  Settings.AlwaysOnTop = 1;
  ApplySettings(window_);
  EXPECT_EQ(desktop_.State(window_).title, "ZUPO - not connected");
  EXPECT_EQ(ShownPixels(), ResourcePixels(0));
  EXPECT_TRUE(desktop_.State(window_).topMost);

  Settings.AlwaysOnTop = 0;
  ApplySettings(window_);
  EXPECT_FALSE(desktop_.State(window_).topMost) << "actively removed";
}

TEST_F(NotifierWindowTest, StillIconsShowAtOnce) {
  Settings.Arrive.Animation = 0;
  Settings.Empty.Animation = 0;
  ApplySettings(window_);
  SucceedWith(3);
  // The clock does not move between this call and the comparison: a still icon must not wait for a
  // timer, unlike an animated one.
  ShowStateIcon(window_, &check_);
  EXPECT_EQ(ShownPixels(), ResourcePixels(101));
  SucceedWith(0);
  ShowStateIcon(window_, &check_);
  EXPECT_EQ(ShownPixels(), ResourcePixels(121));
  desktop_.Advance(1000);
  EXPECT_EQ(ShownPixels(), ResourcePixels(121)) << "no timer steps a still icon";
}

TEST_F(NotifierWindowTest, ArrivalFramesFromFilesBounceInOrderAndStartAgain) {
  for (unsigned i = 0; i < 6; ++i) {
    WriteIconFile(root_ / ("POST0" + std::to_string(i) + ".ICO"), 0x200000u * (i + 1));
  }
  lstrcpyn(Settings.Arrive.IconFile, (root_ / "POST00.ICO").c_str(), kSettingsTextSize);
  Settings.Arrive.Speed = 250;
  ApplySettings(window_);
  SucceedWith(2);
  ShowStateIcon(window_, &check_);
  EXPECT_EQ(ShownPixels(), ResourcePixels(0)) << "the icon stays until the first expiry";

  std::vector<std::vector<std::uint32_t>> expected;
  // Eight steps over six frames: after frame 5 the sequence wraps to frame 0 and does not run
  // backwards.
  for (unsigned i : {0, 1, 2, 3, 4, 5, 0, 1}) {
    expected.push_back(std::vector<std::uint32_t>(32 * 32, 0xFF000000u | (0x200000u * (i + 1))));
  }
  EXPECT_EQ(StepFrames(8, 250), expected);
}

TEST_F(NotifierWindowTest, TheEmptyBoxRocksWhileTheArrivalAnimationRests) {
  ApplySettings(window_);
  SucceedWith(0);
  // The rocking cycle has eight steps, so the ninth shows 121 again. EmptyFrame holds the frame to
  // show next, hence 1 after nine steps.
  EXPECT_EQ(StepFrames(9, 100), Resources({121, 112, 113, 112, 121, 116, 117, 116, 121}));
  EXPECT_EQ(EmptyFrame, 1);
  EXPECT_EQ(ArriveFrame, 0);

  // Changing the count alone switches animations at the next step; the arrival set begins at its
  // first frame because it did not advance meanwhile.
  check_.messageCount = 4;
  EXPECT_EQ(StepFrames(5, 100), Resources({121, 122, 123, 122, 121}));
  EXPECT_EQ(EmptyFrame, 1) << "kept for the next empty mailbox";
}

TEST_F(NotifierWindowTest, AfterAFailedCheckNeitherAnimationSteps) {
  ApplySettings(window_);
  // A count of 0 would suit the empty box, so it is the missing success that must hold the
  // animation back.
  check_.messageCount = 0;
  check_.succeeded = false;
  desktop_.Advance(1000);
  EXPECT_EQ(ShownPixels(), ResourcePixels(0));
  EXPECT_EQ(ArriveFrame, 0);
  EXPECT_EQ(EmptyFrame, 0);
  EXPECT_EQ(NextTimerTime(), kMinute) << "nothing wakes the program before the poll minute";
}

TEST_F(NotifierWindowTest, FramesThatAreGoneAreNeverShown) {
  ApplySettings(window_);
  SucceedWith(1);
  // The index lies beyond the set, so the step must fall back to frame 0, show 121 and leave 1 as
  // the next frame.
  ArriveFrame = 50;  // left over from a larger set
  desktop_.Advance(100);
  EXPECT_EQ(ShownPixels(), ResourcePixels(121));
  EXPECT_EQ(ArriveFrame, 1);

  // No such file exists, so applying the settings yields an empty set; a step must then not index
  // into it.
  lstrcpyn(Settings.Arrive.IconFile, (root_ / "NONE00.ICO").c_str(), kSettingsTextSize);
  ApplySettings(window_);
  ASSERT_TRUE(ArriveIcons.frames.empty());
  desktop_.Advance(100);
  EXPECT_EQ(ShownPixels(), ResourcePixels(0)) << "a set without frames shows the app icon";
}

}  // namespace
