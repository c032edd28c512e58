#include <gtest/gtest.h>

#include <utility>

#include "platform/core/window/dialog.h"
#include "platform/core/window/dialog_template.h"
#include "platform/core/window/timer.h"
#include "platform/headless/headless.h"
#include "recording_window.h"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk.Install();
    RegisterRecordingClass();
  }
  // (timer id, clock time) of every WM_TIMER that reached `window`.
  static std::vector<std::pair<WPARAM, DWORD>> Ticks(HWND window) {
    std::vector<std::pair<WPARAM, DWORD>> out;
    for (const SeenMessage& m : SeenOf(WM_TIMER)) {
      if (m.window == window) out.emplace_back(m.wParam, m.time);
    }
    return out;
  }
  HeadlessDesktop desk;
};

TEST_F(TimerTest, TimersFireAtTheirTimesInTimeOrder) {
  HWND w = MakeWindow("w");
  SetTimer(w, 1, 250, nullptr);
  SetTimer(w, 2, 100, nullptr);
  desk.Advance(500);
  using Tick = std::pair<WPARAM, DWORD>;
  // At 500 both are due: the one set first fires first.
  EXPECT_EQ(Ticks(w), (std::vector<Tick>{{2, 100}, {2, 200}, {1, 250}, {2, 300}, {2, 400},
                                         {1, 500}, {2, 500}}));
  EXPECT_EQ(desk.Now(), 500);
}

TEST_F(TimerTest, ResettingKillingAndDestroyingStopTheOldSchedule) {
  HWND w = MakeWindow("w");
  HWND other = MakeWindow("other");
  SetTimer(w, 1, 100, nullptr);
  SetTimer(other, 1, 100, nullptr);
  desk.Advance(150);
  SetTimer(w, 1, 100, nullptr);  // the period starts again from now
  desk.Advance(100);
  EXPECT_EQ(Ticks(w), (std::vector<std::pair<WPARAM, DWORD>>{{1, 100}, {1, 250}}));
  EXPECT_TRUE(KillTimer(w, 1));
  EXPECT_FALSE(KillTimer(w, 1));
  DestroyWindow(other);
  Seen().clear();
  desk.Advance(1000);
  EXPECT_TRUE(SeenOf(WM_TIMER).empty());
}

TEST_F(TimerTest, RunUntilIdleFiresOnlyWhatIsDue) {
  HWND w = MakeWindow("w");
  SetTimer(w, 1, 100, nullptr);
  desk.RunUntilIdle();
  EXPECT_TRUE(Ticks(w).empty());
  EXPECT_EQ(desk.Now(), 0);
}

TEST_F(TimerTest, PostedMessagesGoBeforeADueTimer) {
  HWND w = MakeWindow("w");
  SetTimer(w, 1, 100, nullptr);
  Override() = [](HWND window, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_TIMER) PostMessage(window, WM_USER + 1, 0, 0);
    return false;
  };
  desk.Advance(200);
  std::vector<UINT> order;
  for (const SeenMessage& m : Seen()) {
    if (m.message == WM_TIMER || m.message == WM_USER + 1) order.push_back(m.message);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_TIMER, WM_USER + 1, WM_TIMER, WM_USER + 1}));
}

BOOL TickingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetTimer(dialog, 1, 100, nullptr);
    return TRUE;
  }
  if (message == WM_TIMER) {
    Seen().push_back({dialog, WM_TIMER, wParam, 0, GetTickCount()});
    return TRUE;
  }
  if (message == WM_COMMAND && wParam == IDOK) {
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  return FALSE;
}

// A dialog opened by a timer runs its own loop inside Advance: both the
// dialog's timer and the other window's keep their times.
TEST_F(TimerTest, TimersKeepTheirTimesWhileAModalDialogRuns) {
  DialogTemplate ticking;
  ticking.name = "TICKING";
  ticking.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  ticking.cx = 100;
  ticking.cy = 50;
  RegisterDialogTemplate(ticking);
  HWND w = MakeWindow("w");
  SetTimer(w, 7, 1000, nullptr);
  HWND dialog = nullptr;
  int result = 0;
  Override() = [&](HWND window, UINT m, WPARAM wParam, LPARAM, LRESULT*) {
    if (m == WM_TIMER && wParam == 7 && !dialog) {
      dialog = window;  // only the first expiry opens the dialog
      result = DialogBox(nullptr, "TICKING", window, TickingDialogProc);
    }
    return false;
  };
  std::int64_t openedAt = -1;
  desk.ExpectDialog("TICKING", [&](ScriptedDialog& d) {
    openedAt = desk.Now();
    d.Advance(2500);
    d.PressEnter();
  });
  desk.Advance(5000);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(openedAt, 1000);
  std::vector<DWORD> windowTicks;
  int dialogTicks = 0;
  for (const SeenMessage& m : SeenOf(WM_TIMER)) {
    if (m.window == w) windowTicks.push_back(m.time);
    if (m.window != w) ++dialogTicks;
  }
  EXPECT_EQ(windowTicks, (std::vector<DWORD>{1000, 2000, 3000, 4000, 5000}));
  EXPECT_EQ(dialogTicks, 25);  // 1100 .. 3500, ten a second
  EXPECT_TRUE(desk.Problems().empty());
}

// A period shorter than a screen frame fires at most once a frame, each
// expiry still one step, in the order the timers were set.
TEST_F(TimerTest, PeriodsShorterThanAFrameFireOncePerFrame) {
  HWND w = MakeWindow("w");
  SetTimer(w, 1, 1, nullptr);
  SetTimer(w, 2, 15, nullptr);
  desk.Advance(45);
  using Tick = std::pair<WPARAM, DWORD>;
  EXPECT_EQ(Ticks(w), (std::vector<Tick>{{1, 15}, {2, 15}, {1, 30}, {2, 30}, {1, 45}, {2, 45}}));
  SetTimer(w, 1, 16, nullptr);  // a longer period keeps its own length
  KillTimer(w, 2);
  Seen().clear();
  desk.Advance(32);
  EXPECT_EQ(Ticks(w), (std::vector<Tick>{{1, 61}, {1, 77}}));
}

}  // namespace

namespace {

bool GateOpen = false;
BOOL Gate(HWND) { return GateOpen ? TRUE : FALSE; }

}  // namespace

// While its gate is shut a timer neither fires nor sets the loop's deadline;
// opened, it fires on the beat it kept.
TEST_F(TimerTest, AGatedTimerRestsAndKeepsItsBeat) {
  HWND w = MakeWindow("w");
  GateOpen = false;
  SetTimer(w, 1, 100, nullptr);
  ASSERT_TRUE(SetTimerGate(w, 1, Gate));
  EXPECT_FALSE(SetTimerGate(w, 9, Gate));
  SetTimer(w, 2, 60000, nullptr);
  EXPECT_EQ(NextTimerTime(), 60000) << "only the open timer counts for the wait";
  desk.Advance(450);
  EXPECT_TRUE(Ticks(w).empty());
  GateOpen = true;
  desk.Advance(300);
  using Tick = std::pair<WPARAM, DWORD>;
  EXPECT_EQ(Ticks(w), (std::vector<Tick>{{1, 500}, {1, 600}, {1, 700}}));
  GateOpen = false;
  desk.Advance(1000);
  EXPECT_EQ(Ticks(w).size(), 3u);
  SetTimerGate(w, 1, nullptr);
  desk.Advance(100);
  EXPECT_EQ(Ticks(w).back(), (Tick{1, 1800}));
}

// Timers of one period set a few milliseconds apart share one beat, so each
// expiry wakes the loop once; a timer of another period keeps its own.
TEST_F(TimerTest, TimersOfOnePeriodSetTogetherFallDueTogether) {
  HWND w = MakeWindow("w");
  SetTimer(w, 1, 100, nullptr);
  desk.Advance(4);
  SetTimer(w, 2, 100, nullptr);
  SetTimer(w, 3, 150, nullptr);
  desk.Advance(20);
  SetTimer(w, 4, 100, nullptr);  // a fifth of a period later: a beat of its own
  desk.Advance(300);
  using Tick = std::pair<WPARAM, DWORD>;
  EXPECT_EQ(Ticks(w), (std::vector<Tick>{{1, 100}, {2, 100}, {4, 124}, {3, 154}, {1, 200}, {2, 200},
                                         {4, 224}, {1, 300}, {2, 300}, {3, 304}, {4, 324}}));
}
