// The list window on the real screen (run under xvfb-run): Japanese lines in
// columns with separators and scroll bars, and moving it by its margin.
// With LISTWND_SHOT=<file.png> the screen is saved once the list is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QImage>
#include <string>

#include "../listwnd/list_window_setup.h"
#include "listwnd/list_window.h"
#include "listwnd/place_list_window.h"
#include "mailcheck/mail_check.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/listbox.h"
#include "platform/core/window/timer.h"
#include "platform/core/window/window_info.h"
#include "platform/core/window/window.h"
#include "qt_x_display.h"
#include "screen_script.h"
#include "support/fixture_required.h"

namespace {

struct Sample {
  const char* name;
  const char* address;
  const char* subject;
};

// Senders and subjects in Shift-JIS, one without a name and one without a subject.
const Sample kSamples[] = {
    {"\x8eR\x93""c\x91\xbe\x98Y", "taro@example.jp",  // 山田太郎
     "\x89\xef\x8b""c\x82\xcc\x8c\x8f\x82\xc9\x82\xc2\x82\xa2\x82\xc4"},  // 会議の件について
    {"\x8d\xb2\x93\xa1\x89\xd4\x8eq", "hanako@example.jp",  // 佐藤花子
     "\x96\xbe\x93\xfa\x82\xcc\x91\xc5\x82\xbf\x8d\x87\x82\xed\x82\xb9\x8e\x91\x97\xbf"},  // 明日の打ち合わせ資料
    {"\x97\xe9\x96\xd8\x88\xea\x98Y", "ichiro.suzuki@example.co.jp",  // 鈴木一郎
     "\x81y\x8f""d\x97v\x81z\x83T\x81[\x83o\x92\xe2\x8e~\x82\xcc\x82\xa8\x92m\x82\xe7\x82\xb9"},  // 【重要】サーバ停止のお知らせ
    {"\x8d\x82\x8b\xb4\x94\xfc\x8d\xe7", "misaki@example.ne.jp",  // 高橋美咲
     "Re: \x8c\xa9\x90\xcf\x82\xe0\x82\xe8\x82\xcc\x8am\x94""F"},  // Re: 見積もりの確認
    {"\x93""c\x92\x86\x8c\x92", "ken@example.jp",  // 田中健
     "\x83\x89\x83\x93\x83`\x82\xc7\x82\xa4\x82\xc5\x82\xb7\x82\xa9\x81H"},  // ランチどうですか？
    {nullptr, "noreply@example.org",
     "\x8fT\x95\xf1\x81i\x91\xe6\x82P\x82Q\x8fT\x81j"},  // 週報（第１２週）
    {"\x8eR\x93""c\x91\xbe\x98Y", "taro@example.jp", nullptr},
};

class ListWindowOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_WITHOUT(PrivateScreenReady(), "Xvfb did not start");

    owner_ = SetUpListWindowOwner();
    PopupSettings& popup = Settings.Arrive.PopupWindow;
    std::snprintf(popup.Format, sizeof popup.Format, "%%n%%|%%f%%|%%a%%|%%s");
    popup.VScrollBar = 1;
    popup.HScrollBar = 1;
    popup.SizeMode = 1;  // smaller than the list, so both scroll bars have work
    popup.Width = 560;
    popup.Height = 150;
    popup.X = 60;
    popup.Y = 60;
    popup.OpenTime = 0;
    popup.CloseNoMsg = 0;
    popup.WindowColor = RGB(0xD8, 0xE8, 0xF8);

    CreateListWindow(owner_, &check_);
    list_ = check_.listWindow;
  }

  void TearDown() override {
    if (owner_) DestroyWindow(owner_);
  }

  // A finished check of the samples, `rounds` times over, as the mail check leaves it.
  void FinishedCheck(int rounds = 1) {
    check_.pendingEntries.emplace();
    check_.nameWidth = check_.addressWidth = check_.subjectWidth = 0;
    int index = 0;
    for (int round = 0; round < rounds; ++round) {
      for (const Sample& s : kSamples) {
        auto entry = MakeEntry(index++, s.name, s.address, s.subject);
        check_.nameWidth = std::max(check_.nameWidth, s.name ? int(std::strlen(s.name)) : 9);
        check_.addressWidth = std::max(check_.addressWidth, int(std::strlen(s.address)));
        check_.subjectWidth =
            std::max(check_.subjectWidth, s.subject ? int(std::strlen(s.subject)) : 12);
        check_.pendingEntries->push_back(std::move(entry));
      }
    }
    check_.messageCount = index;
  }

  // The list of a finished check, placed and shown; its list box.
  HWND ShowCheckedList(int rounds = 1) {
    FinishedCheck(rounds);
    PlaceListWindow(&check_);
    ShowWindow(list_, SW_SHOWNA);
    Pump(800);
    return GetDlgItem(list_, IDC_LIST_BOX);
  }

  // Runs the program's message loop for `ms` milliseconds.
  void Pump(DWORD ms) {
    constexpr UINT_PTR kWake = 77;
    SetTimer(owner_, kWake, 20, nullptr);
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    while (GetTickCount() < end && GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    KillTimer(owner_, kWake);
  }

  static void Run(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Presses the left button at a screen point, drags by (dx, dy), releases.
  void Drag(POINT from, int dx, int dy) {
    Run("xdotool mousemove " + std::to_string(from.x) + " " + std::to_string(from.y) +
        " mousedown 1");
    Pump(200);
    Run("xdotool mousemove " + std::to_string(from.x + dx / 2) + " " +
        std::to_string(from.y + dy / 2));
    Pump(200);
    Run("xdotool mousemove " + std::to_string(from.x + dx) + " " + std::to_string(from.y + dy));
    Pump(200);
    Run("xdotool mouseup 1");
    Pump(300);
  }

  RECT Rect() {
    RECT rect;
    GetWindowRect(list_, &rect);
    return rect;
  }

  // Qt keeps the command line for the rest of the run.
  MailCheck check_;
  HWND owner_ = nullptr;
  HWND list_ = nullptr;
};

TEST_F(ListWindowOnScreen, ShowsTheLinesAndMovesByItsMarginOnly) {
  FinishedCheck();
  PlaceListWindow(&check_);
  ShowWindow(list_, SW_SHOWNA);
  Pump(1500);
  EXPECT_TRUE(IsWindowVisible(list_));
  if (const char* shot = std::getenv("LISTWND_SHOT")) {
    Run(std::string("import -window root ") + shot);
  }

  // The margin between the button and the list answers as a caption.
  const RECT before = Rect();
  Drag({before.left + 120, before.top + 20}, 80, 50);
  const RECT moved = Rect();
  EXPECT_EQ(moved.left, before.left + 80);
  EXPECT_EQ(moved.top, before.top + 50);
  EXPECT_EQ(moved.right - moved.left, before.right - before.left);

  // A press on a line of the list does not move the window.
  Drag({moved.left + 60, moved.top + 60}, 70, 30);
  const RECT after = Rect();
  EXPECT_EQ(after.left, moved.left);
  EXPECT_EQ(after.top, moved.top);
  if (const char* shot = std::getenv("LISTWND_SHOT_MOVED")) {
    Run(std::string("import -window root ") + shot);
  }

  // The close button takes the click and hides the window.
  Run("xdotool mousemove " + std::to_string(after.left + 4 + 40) + " " +
      std::to_string(after.top + 4 + 20) + " click 1");
  Pump(300);
  EXPECT_FALSE(IsWindowVisible(list_));
}

// Fitted to its messages with both scroll-bar settings on, the list needs
// no bar: every line shows, the last one whole. Its pixels at the bottom are
// the same as when it is scrolled to the top of the box.
TEST_F(ListWindowOnScreen, AListFittedToItsMessagesShowsItsLastLineWithBothScrollBarSettingsOn) {
  PopupSettings& popup = Settings.Arrive.PopupWindow;
  popup.SizeMode = 3;
  HWND box = ShowCheckedList();
  WindowInfo info;
  ASSERT_TRUE(GetWindowInfo(box, &info));
  EXPECT_EQ(info.style & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL | WS_HSCROLL) << "both asked for";
  EXPECT_EQ(info.scrollBars, 0u) << "neither needed";

  const int last = int(SendMessage(box, LB_GETCOUNT, 0, 0)) - 1;
  RECT item{};
  SendMessage(box, LB_GETITEMRECT, WPARAM(last), reinterpret_cast<LPARAM>(&item));
  POINT origin{};
  ClientToScreen(box, &origin);
  RECT client{};
  GetClientRect(box, &client);
  EXPECT_LE(item.bottom, client.bottom) << "the last line lies inside the box";
  const int width = client.right;
  const int height = item.bottom - item.top;
  const QImage bottom(QString::fromStdString(
      Screenshot("fitted_list", origin.x, origin.y + item.top, width, height)));
  Screenshot("fitted_list_window", origin.x - 40, origin.y - 60, width + 80, client.bottom + 100);

  SendMessage(box, LB_SETTOPINDEX, WPARAM(last), 0);
  Pump(300);
  const QImage top(QString::fromStdString(Screenshot("fitted_list_last_on_top", origin.x, origin.y, width, height)));
  ASSERT_FALSE(bottom.isNull());
  ASSERT_EQ(bottom.size(), top.size());
  int different = 0;
  int ink = 0;
  for (int y = 0; y < top.height(); ++y) {
    for (int x = 0; x < top.width(); ++x) {
      different += bottom.pixel(x, y) != top.pixel(x, y);
      ink += qGray(top.pixel(x, y)) < 100;
    }
  }
  EXPECT_GT(ink, 50) << "the line has text";
  EXPECT_EQ(different, 0) << "the last line showed whole";
}

// The list with the default settings (fitted, kept on the desktop, no scroll
// bars) under a window manager, holding more messages than the desktop has
// room for: the wheel and the keys bring the last ones into view.
class DefaultListUnderWindowManager : public ListWindowOnScreen {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_WITHOUT(PrivateScreenReady() && WindowManagerReady(), "no Xvfb or openbox");
    owner_ = SetUpListWindowOwner();
    CreateListWindow(owner_, &check_);
    list_ = check_.listWindow;
  }
  int TopIndex() const { return int(SendMessage(GetDlgItem(list_, IDC_LIST_BOX), LB_GETTOPINDEX, 0, 0)); }
};

TEST_F(DefaultListUnderWindowManager, TheWheelAndTheKeysScrollToTheLastMessageWithoutScrollBars) {
  HWND box = ShowCheckedList(12);
  WindowInfo info;
  ASSERT_TRUE(GetWindowInfo(box, &info));
  EXPECT_EQ(info.scrollBars, 0u);
  // The window manager leaves it at its placement.
  const RECT placed = Rect();
  const std::string geometry = RunCommand("xwininfo -id " + std::to_string(XWindowOf(list_)));
  EXPECT_NE(geometry.find("Absolute upper-left X:  " + std::to_string(placed.left) + "\n"), std::string::npos)
      << geometry;
  EXPECT_NE(geometry.find("Absolute upper-left Y:  " + std::to_string(placed.top) + "\n"), std::string::npos)
      << geometry;
  const int count = int(SendMessage(box, LB_GETCOUNT, 0, 0));
  RECT client{};
  GetClientRect(box, &client);
  const int visible = client.bottom / int(SendMessage(box, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_LT(visible, count) << "more messages than the desktop holds";
  POINT origin{};
  ClientToScreen(box, &origin);
  const std::string middle = std::to_string(origin.x + client.right / 2) + " " + std::to_string(origin.y + 30);

  Run("xdotool mousemove " + middle + " click 5 click 5");
  Pump(300);
  EXPECT_EQ(TopIndex(), 6) << "three lines a notch";
  Run("xdotool click 4");
  Pump(300);
  EXPECT_EQ(TopIndex(), 3);

  Run("xdotool click 1");  // the keyboard comes with a click on a line
  Pump(300);
  const struct {
    const char* key;
    int top;
  } keys[] = {{"End", count - visible}, {"Up", count - visible - 1},
              {"Home", 0},             {"Down", 1},
              {"Next", std::min(1 + visible, count - visible)},
              {"Prior", std::max(0, std::min(1 + visible, count - visible) - visible)}};
  for (const auto& k : keys) {
    Run(std::string("xdotool key ") + k.key);
    Pump(200);
    EXPECT_EQ(TopIndex(), k.top) << k.key;
  }
  Run("xdotool key End");
  Pump(300);
  RECT last{};
  SendMessage(box, LB_GETITEMRECT, WPARAM(count - 1), reinterpret_cast<LPARAM>(&last));
  EXPECT_LE(last.bottom, client.bottom) << "the last message shows whole";
  EXPECT_GT(last.top, client.bottom - 2 * (last.bottom - last.top));
  RECT window = Rect();
  Screenshot("default_list_scrolled_to_last", window.left, window.top, window.right - window.left,
             window.bottom - window.top);
}

}  // namespace
