/*
 * Checks message boxes on the headless desktop, where a scripted list or a handler answers in the
 * user's place. It covers the record kept of a box, the answers its buttons allow, and that the
 * owner is disabled while timers and posted messages go on.
 */
#include <gtest/gtest.h>

#include "platform/core/window/messagebox.h"
#include "platform/core/window/timer.h"
#include "platform/headless/headless.h"
#include "recording_window.h"

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk.Install();
    RegisterRecordingClass();
    owner = MakeWindow("owner");
  }
  HeadlessDesktop desk;
  HWND owner = nullptr;
};

TEST_F(MessageBoxTest, RecordsEachBoxAndGivesTheScriptedAnswers) {
  desk.AnswerMessageBoxes({IDNO, IDCANCEL});
  EXPECT_EQ(MessageBox(owner, "first", "ZUPO", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(owner, "second", "ZUPO", MB_OKCANCEL), IDCANCEL);
  // Both scripted answers are used up by now, so this box gets its default.
  EXPECT_EQ(MessageBox(nullptr, "third", "ZUPO", MB_OK | MB_ICONINFORMATION), IDOK);  // default
  ASSERT_EQ(desk.MessageBoxes().size(), 3u);
  const MessageBoxRecord& first = desk.MessageBoxes()[0];
  EXPECT_EQ(first.owner, owner);
  EXPECT_EQ(first.text, "first");
  EXPECT_EQ(first.caption, "ZUPO");
  EXPECT_EQ(first.style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(first.answer, IDNO);
}

struct AnswerCase {
  const char* name;
  UINT style;
  int given;
  int result;
};

TEST_F(MessageBoxTest, AnAnswerTheButtonsCannotGiveBecomesTheirCancel) {
  // A yes-no box has no Cancel button, so No stands in for it, and a box with OK alone can give
  // nothing else.
  const AnswerCase cases[] = {
      {"ok box, cancel given", MB_OK, IDCANCEL, IDOK},
      {"ok-cancel box, yes given", MB_OKCANCEL, IDYES, IDCANCEL},
      {"ok-cancel box, ok given", MB_OKCANCEL, IDOK, IDOK},
      {"yes-no box, ok given", MB_YESNO, IDOK, IDNO},
      {"yes-no box, yes given", MB_YESNO, IDYES, IDYES},
  };
  for (const AnswerCase& c : cases) {
    desk.AnswerMessageBoxes({c.given});
    EXPECT_EQ(MessageBox(owner, "t", "c", c.style), c.result) << c.name;
  }
}

// While the box waits for its answer, timers and posted messages go on and
// the owner takes no input.
TEST_F(MessageBoxTest, IsModalLikeADialog) {
  HWND other = MakeWindow("other");
  SetTimer(other, 1, 100, nullptr);
  PostMessage(other, WM_USER + 1, 0, 0);
  bool ownerEnabled = true;
  desk.SetMessageBoxHandler([&](const MessageBoxRecord&) {
    // Read inside the handler, because the owner is enabled again by the time MessageBox returns.
    ownerEnabled = IsWindowEnabled(owner) != FALSE;
    // Moves the desktop's clock by 350 ms, so the 100 ms timer fires at 100, 200 and 300.
    desk.Advance(350);
    return IDYES;
  });
  EXPECT_EQ(MessageBox(owner, "t", "c", MB_YESNO), IDYES);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(SeenOf(WM_TIMER).size(), 3u);
  EXPECT_EQ(SeenOf(WM_USER + 1).size(), 1u);
}

}  // namespace
