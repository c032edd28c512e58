/*
 * Checks when messages reach a window and how the loop ends: posted ones wait in a queue until the
 * loop runs, sent ones call the procedure at once, and a quit leaves already posted messages to be
 * handled. The recording window class notes what arrives, and the tests compare that record with
 * the order expected.
 */
#include <gtest/gtest.h>

#include "platform/core/window/input.h"
#include "platform/core/window/messages.h"
#include "platform/headless/headless.h"
#include "recording_window.h"

namespace {

class MessageQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk.Install();
    RegisterRecordingClass();
  }
  // Leaves out the system's own messages, such as those around window creation, and gives the rest
  // as offsets: WM_USER + 9 becomes 9.
  std::vector<UINT> UserMessages() const {
    std::vector<UINT> out;
    for (const SeenMessage& m : Seen()) {
      if (m.message >= WM_USER) out.push_back(m.message - WM_USER);
    }
    return out;
  }
  HeadlessDesktop desk;
};

TEST_F(MessageQueueTest, PostedMessagesAreHandledInPostingOrder) {
  HWND a = MakeWindow("a");
  HWND b = MakeWindow("b");
  // A handler that posts lines its message up behind those already queued.
  Override() = [](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_USER + 1) PostMessage(w, WM_USER + 9, 0, 0);
    return false;
  };
  PostMessage(a, WM_USER + 1, 0, 0);
  PostMessage(b, WM_USER + 2, 0, 0);
  PostMessage(a, WM_USER + 3, 0, 0);
  EXPECT_TRUE(UserMessages().empty());  // nothing runs before the loop does
  desk.RunUntilIdle();
  EXPECT_EQ(UserMessages(), (std::vector<UINT>{1, 2, 3, 9}));
  EXPECT_EQ(SeenOf(WM_USER + 2)[0].window, b);
}

TEST_F(MessageQueueTest, MessagesOfADestroyedWindowAreDropped) {
  HWND a = MakeWindow("a");
  PostMessage(a, WM_USER + 1, 0, 0);
  DestroyWindow(a);
  EXPECT_FALSE(PostMessage(a, WM_USER + 2, 0, 0));
  desk.RunUntilIdle();
  EXPECT_TRUE(UserMessages().empty());
}

TEST_F(MessageQueueTest, SendMessageCallsTheProcedureAtOnce) {
  HWND a = MakeWindow("a");
  Override() = [](HWND, UINT m, WPARAM wParam, LPARAM, LRESULT* result) {
    if (m != WM_USER + 4) return false;
    *result = LRESULT(wParam * 2);
    return true;
  };
  EXPECT_EQ(SendMessage(a, WM_USER + 4, 21, 0), 42);
  // A null window has no procedure to call, so the result is 0 and not 42.
  EXPECT_EQ(SendMessage(nullptr, WM_USER + 4, 21, 0), 0);
}

// The program's own loop, driven from the idle hook: a key press, then quit.
TEST_F(MessageQueueTest, MainLoopRunsUntilQuitWithTranslatedKeys) {
  HWND a = MakeWindow("a");
  int idleCalls = 0;
  // Runs when the loop finds nothing to do, so the second call comes after the key has been
  // handled.
  desk.SetIdleHook([&] {
    ++idleCalls;
    if (idleCalls == 1) InputKey(a, VK_ESCAPE);
    if (idleCalls == 2) {
      PostMessage(a, WM_USER + 5, 0, 0);
      PostQuitMessage(7);
    }
    return true;
  });
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  ASSERT_EQ(SeenOf(WM_KEYDOWN).size(), 1u);
  ASSERT_EQ(SeenOf(WM_CHAR).size(), 1u);
  // 27 is the escape character, which TranslateMessage makes from the key press.
  EXPECT_EQ(SeenOf(WM_CHAR)[0].wParam, WPARAM(27));
  EXPECT_EQ(UserMessages(), (std::vector<UINT>{5}));  // posted before the quit: still handled
  EXPECT_TRUE(desk.Problems().empty());
}

TEST_F(MessageQueueTest, RunUntilIdleLeavesAPendingQuitToTheLoop) {
  HWND a = MakeWindow("a");
  PostQuitMessage(3);
  // Posted after the quit and still handled by RunUntilIdle, which leaves the quit in place.
  PostMessage(a, WM_USER + 1, 0, 0);
  desk.RunUntilIdle();
  EXPECT_EQ(UserMessages(), (std::vector<UINT>{1}));
  EXPECT_EQ(desk.QuitCode(), 3);
  MSG msg;
  // GetMessage returns false for the quit and uses it up, so no quit code is left afterwards.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(desk.QuitCode(), std::nullopt);
}

TEST_F(MessageQueueTest, ALoopWithNothingLeftToDoIsReportedAndEnds) {
  MakeWindow("a");
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  // No hook, timer or message could wake this loop, so it ends with code -1 and one noted problem
  // instead of hanging.
  EXPECT_EQ(int(msg.wParam), -1);
  EXPECT_EQ(desk.Problems().size(), 1u);
}

}  // namespace
