// The one-second timer of the list window and OpenTime / CloseNoMsg.
#include <gtest/gtest.h>

#include "list_window_fixture.h"
#include "support/case_name.h"

namespace {

constexpr int kNever = 0;

struct CloseCase {
  const char* name;
  int openTime;
  int closeNoMsg;
  int messages;
  int hidesAtTick;  // counted from the show; kNever: stays
};

using CloseCount = ListWindowFixture;

class AutoClose : public ListWindowFixture, public testing::WithParamInterface<CloseCase> {};

TEST_P(AutoClose, HidesOnItsTick) {
  const CloseCase& c = GetParam();
  Popup().OpenTime = WORD(c.openTime);
  Popup().CloseNoMsg = WORD(c.closeNoMsg);
  check_.messageCount = c.messages;
  desktop_.Advance(500);  // shown half-way between two ticks
  ShowWindow(list_, SW_SHOWNA);
  const int lastTick = c.hidesAtTick == kNever ? 100 : c.hidesAtTick;
  for (int tick = 1; tick <= lastTick; ++tick) {
    desktop_.Advance(1000);
    const bool hidden = c.hidesAtTick != kNever && tick >= c.hidesAtTick;
    ASSERT_EQ(IsWindowVisible(list_), !hidden) << "after tick " << tick;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, AutoClose,
    testing::Values(CloseCase{"OpenTime10", 10, 1, 3, 10},
                    CloseCase{"OpenTime0EmptyMailboxCloseNoMsg", 0, 1, 0, 1},
                    CloseCase{"OpenTime0MailPresent", 0, 1, 2, kNever},
                    CloseCase{"OpenTime0CloseNoMsgOffEmpty", 0, 0, 0, kNever},
                    CloseCase{"OpenTime0CloseNoMsgOffMail", 0, 0, 4, kNever},
                    CloseCase{"OpenTime5EmptyMailboxNotShortened", 5, 1, 0, 5}),
    CaseName());

TEST_F(CloseCount, EveryShowCountsAgainFromZero) {
  Popup().OpenTime = 10;
  ShowWindow(list_, SW_SHOWNA);
  desktop_.Advance(6000);
  ShowWindow(list_, SW_HIDE);
  ShowWindow(list_, SW_SHOWNA);
  desktop_.Advance(9000);
  EXPECT_TRUE(IsWindowVisible(list_));
  desktop_.Advance(1000);
  EXPECT_FALSE(IsWindowVisible(list_));
}

// Hidden, its ticks would change nothing: the timer keeps its beat without
// waking, and the next show is closed on the tick of its beat.
TEST_F(CloseCount, TimerRestsWhileHiddenAndKeepsItsBeat) {
  Popup().OpenTime = 2;
  desktop_.Advance(500);
  ShowWindow(list_, SW_SHOWNA);
  desktop_.Advance(30000);
  EXPECT_FALSE(IsWindowVisible(list_));
  EXPECT_EQ(CloseCounter, 0) << "no tick counted while hidden";

  desktop_.Advance(200);  // 30.7 s: between two ticks of the beat
  ShowWindow(list_, SW_SHOWNA);
  desktop_.Advance(1299);  // ticks at 31 and 32 s
  EXPECT_TRUE(IsWindowVisible(list_));
  desktop_.Advance(1);
  EXPECT_FALSE(IsWindowVisible(list_));
}

}  // namespace
