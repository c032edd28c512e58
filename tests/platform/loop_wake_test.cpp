// A signal handler wakes the message loop: the wait ends and the wake
// handler runs on the program thread, before the loop looks at its queue.
#include "platform/core/window/loop_wake.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/core/window/messages.h"
#include "platform/headless/headless.h"
#include "recording_window.h"

namespace {

constexpr UINT kWoken = WM_USER + 7;
HWND target = nullptr;
int handled = 0;

extern "C" void WakeOnSignal(int) { WakeMessageLoop(); }

void PostWoken() {
  ++handled;
  PostMessage(target, kWoken, 0, 0);
}

class LoopWakeTest : public testing::Test {
 protected:
  void SetUp() override {
    desk.Install();
    RegisterRecordingClass();
    target = MakeWindow("target");
    handled = 0;
    SetWakeHandler(PostWoken);
    struct sigaction action {};
    action.sa_handler = WakeOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, &previous_);
  }
  void TearDown() override {
    sigaction(SIGUSR1, &previous_, nullptr);
    SetWakeHandler(nullptr);
    EXPECT_TRUE(desk.Problems().empty());
  }

  HeadlessDesktop desk;
  struct sigaction previous_ {};
};

TEST_F(LoopWakeTest, SignalBeforeTheWaitIsSeenByIt) {
  std::raise(SIGUSR1);
  EXPECT_EQ(handled, 0);  // nothing runs in the signal handler itself
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, kWoken);
  EXPECT_EQ(handled, 1);
}

TEST_F(LoopWakeTest, SignalDuringTheWaitEndsIt) {
  int waits = 0;
  desk.SetIdleHook([&] {
    if (waits++ == 0) std::raise(SIGUSR1);
    return false;  // the backend itself would wait on
  });
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, kWoken);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(handled, 1);
}

TEST_F(LoopWakeTest, SignalsBeforeOneWaitRunTheHandlerOnce) {
  std::raise(SIGUSR1);
  std::raise(SIGUSR1);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, kWoken);
  PostMessage(target, WM_USER + 1, 0, 0);
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  EXPECT_EQ(handled, 1);
}

}  // namespace
