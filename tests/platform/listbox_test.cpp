/*
 * Drives an owner-drawn list box by messages on a headless desktop and checks what it asks of its
 * parent, how it lays out and scrolls its items, and when its bars show. The fixture's override
 * answers the parent's measure, draw and delete messages and stores copies in g_copies, which the
 * tests compare with the expected indices, data and rectangles. Sent messages take effect at once,
 * while painting is looked at after RunUntilIdle. SetUp empties the copies, so a test sees just
 * its own.
 */
#include <gtest/gtest.h>

#include "platform/core/window/input.h"
#include "platform/core/window/listbox.h"
#include "platform/core/window/window_info.h"
#include "platform/headless/headless.h"
#include "recording_window.h"

namespace {

constexpr int kList = 201;
constexpr UINT kItemHeight = 20;

// Holds the structures by value, because the pointer in lParam is good only while the message is
// being handled.
struct Copies {
  std::vector<MEASUREITEMSTRUCT> measured;
  std::vector<DRAWITEMSTRUCT> drawn;
  std::vector<DELETEITEMSTRUCT> deleted;
};
Copies g_copies;

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk.Install();
    RegisterRecordingClass();
    g_copies = Copies{};
    Override() = [](HWND, UINT m, WPARAM, LPARAM lParam, LRESULT* result) {
      if (m == WM_MEASUREITEM) {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The answer goes back through the sender's own structure, and it is set before the copy
        // is taken so that the copy shows it too.
        item->itemHeight = kItemHeight;
        g_copies.measured.push_back(*item);
      } else if (m == WM_DRAWITEM) {
        g_copies.drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      } else if (m == WM_DELETEITEM) {
        g_copies.deleted.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
      } else {
        // False declines the message, while true says that it was answered with *result.
        return false;
      }
      *result = 1;
      return true;
    };
    parent = MakeWindow("parent", WS_POPUP | WS_VISIBLE, nullptr, 0, {0, 0, 300, 200});
  }
  // A bordered owner-drawn list box with a 100 x 50 client area (plus scroll bars).
  HWND MakeList(DWORD extraStyle = 0) {
    // The border takes one pixel on each side, so 102 x 52 leaves 100 x 50. A bar style adds 16
    // pixels for its bar: with WS_VSCROLL the client area is 100 wide while the bar shows and 116
    // while it does not.
    const int width = 102 + ((extraStyle & WS_VSCROLL) ? 16 : 0);
    const int height = 52 + ((extraStyle & WS_HSCROLL) ? 16 : 0);
    return CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | extraStyle,
                        8, 8, width, height, parent, reinterpret_cast<HMENU>(kList), nullptr, nullptr);
  }
  HeadlessDesktop desk;
  HWND parent = nullptr;
};

TEST_F(ListBoxTest, AsksItsParentForTheItemHeightWhenCreated) {
  HWND list = MakeList();
  // A list box with items of one fixed height asks once, at creation, before it holds any item.
  ASSERT_EQ(g_copies.measured.size(), 1u);
  EXPECT_EQ(g_copies.measured[0].CtlType, ODT_LISTBOX);
  EXPECT_EQ(g_copies.measured[0].CtlID, UINT(kList));
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), LRESULT(kItemHeight));
  EXPECT_EQ(SeenOf(WM_MEASUREITEM)[0].wParam, WPARAM(kList));
}

TEST_F(ListBoxTest, DrawsTheVisibleItemsInOrderWithTheirData) {
  HWND list = MakeList();
  // Without LBS_HASSTRINGS the lParam of LB_ADDSTRING is kept as the item's data and is not read
  // as a pointer to text.
  for (LPARAM data : {11, 22, 33, 44}) SendMessage(list, LB_ADDSTRING, 0, data);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 4);
  desk.RunUntilIdle();
  ASSERT_EQ(g_copies.drawn.size(), 3u);  // the fourth starts below the 50-pixel client area
  for (std::size_t i = 0; i < 3; ++i) {
    const DRAWITEMSTRUCT& item = g_copies.drawn[i];
    EXPECT_EQ(item.CtlType, ODT_LISTBOX);
    EXPECT_EQ(item.CtlID, UINT(kList));
    EXPECT_EQ(item.itemID, i);
    EXPECT_EQ(item.itemData, LPARAM(11 * (i + 1)));
    EXPECT_EQ(item.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(item.hwndItem, list);
    EXPECT_NE(item.hDC, nullptr);
    EXPECT_EQ(item.rcItem.left, 0);
    EXPECT_EQ(item.rcItem.right, 100);
    EXPECT_EQ(item.rcItem.top, int(i * kItemHeight));
    // The third item runs from 40 to 60 though the client area ends at 50: the rectangle covers
    // the whole item, not just its visible part.
    EXPECT_EQ(item.rcItem.bottom, int((i + 1) * kItemHeight));
  }
  g_copies.drawn.clear();
  // The new height is in the low word of lParam. Items of 30 pixels start at 0, 30 and 60, so two
  // of them start inside the 50 pixels.
  SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(30, 0));
  desk.RunUntilIdle();
  ASSERT_EQ(g_copies.drawn.size(), 2u);
  EXPECT_EQ(g_copies.drawn[1].rcItem.top, 30);
}

TEST_F(ListBoxTest, TheHorizontalExtentWidensItemsOnlyWithAScrollBar) {
  HWND plain = MakeList();
  HWND scrolled = MakeList(WS_HSCROLL);
  for (HWND list : {plain, scrolled}) {
    SendMessage(list, LB_ADDSTRING, 0, 1);
    SendMessage(list, LB_SETHORIZONTALEXTENT, 250, 0);
    EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0), 250);
  }
  SendMessage(scrolled, LB_SETHORIZONTALPOS, 40, 0);
  SendMessage(plain, LB_SETHORIZONTALPOS, 40, 0);  // nothing to scroll without the bar
  desk.RunUntilIdle();
  ASSERT_EQ(g_copies.drawn.size(), 2u);
  // Which of the two lists paints first is left open, so the copies are told apart by their
  // window.
  const DRAWITEMSTRUCT& narrow = g_copies.drawn[0].hwndItem == plain ? g_copies.drawn[0] : g_copies.drawn[1];
  const DRAWITEMSTRUCT& wide = g_copies.drawn[0].hwndItem == plain ? g_copies.drawn[1] : g_copies.drawn[0];
  EXPECT_EQ(narrow.rcItem.left, 0);
  EXPECT_EQ(narrow.rcItem.right, 100);
  EXPECT_EQ(wide.rcItem.left, -40);
  // The item is as wide as the extent and moves left by the scroll position, so it spans -40 to
  // 210.
  EXPECT_EQ(wide.rcItem.right, 250 - 40);
  // The scroll bar taken away: the style is read again and the list cannot scroll.
  SetWindowLong(scrolled, GWL_STYLE, GetWindowLong(scrolled, GWL_STYLE) & ~LONG(WS_HSCROLL));
  SendMessage(scrolled, LB_SETHORIZONTALPOS, 40, 0);
  // The list stood at 40 before, so 0 shows that the old position was given up as well, not merely
  // that the new request was ignored.
  EXPECT_EQ(SendMessage(scrolled, LB_GETHORIZONTALPOS, 0, 0), 0);
}

TEST_F(ListBoxTest, EveryItemLostIsDeletedThroughItsParent) {
  HWND list = MakeList();
  for (LPARAM data : {5, 6, 7}) SendMessage(list, LB_ADDSTRING, 0, data);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  ASSERT_EQ(g_copies.deleted.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g_copies.deleted[i].CtlType, ODT_LISTBOX);
    EXPECT_EQ(g_copies.deleted[i].CtlID, UINT(kList));
    // The ids are the indices from before the reset. Deleting from the top one by one would have
    // given 0 three times.
    EXPECT_EQ(g_copies.deleted[i].itemID, i);
    EXPECT_EQ(g_copies.deleted[i].hwndItem, list);
    EXPECT_EQ(g_copies.deleted[i].itemData, LPARAM(5 + i));
  }
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  SendMessage(list, LB_ADDSTRING, 0, 8);
  SendMessage(list, LB_ADDSTRING, 0, 9);
  // The result is the number of items left: two were held and one remains.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 1);
  EXPECT_EQ(g_copies.deleted.back().itemData, 8);
  DestroyWindow(parent);  // the list box goes with its parent, deleting what it holds
  // Three deletions came from the reset, one from LB_DELETESTRING and one from the destroyed
  // window.
  ASSERT_EQ(g_copies.deleted.size(), 5u);
  EXPECT_EQ(g_copies.deleted.back().itemData, 9);
}

TEST_F(ListBoxTest, ItemDataAndRectanglesAreReported) {
  HWND list = MakeList(WS_VSCROLL);
  SendMessage(list, LB_ADDSTRING, 0, 70);
  SendMessage(list, LB_ADDSTRING, 0, 80);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 80);
  // The valid indices are 0 and 1, so 2 is one past the end and gives LB_ERR.
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), LB_ERR);
  RECT rect{};
  EXPECT_EQ(SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)), 1);
  EXPECT_EQ(rect.top, int(kItemHeight));
  EXPECT_EQ(rect.right, 116);  // two items fit: no vertical scroll bar yet
  SendMessage(list, LB_ADDSTRING, 0, 90);
  SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
  EXPECT_EQ(rect.right, 100);  // three do not: the bar takes its width from the client area
  ListBoxInfo info;
  ASSERT_TRUE(GetListBoxInfo(list, &info));
  EXPECT_EQ(info.items, (std::vector<LPARAM>{70, 80, 90}));
}

struct ScrollBarCase {
  const char* name;
  DWORD style;
  int items;      // of 20 px, in a box of 116 x 68 inside its border
  int extent;
  DWORD shown;
};

// A bar of the style shows only while it is needed; one bar can make the
// other needed by the room it takes.
TEST_F(ListBoxTest, ScrollBarsShowOnlyWhileTheItemsOrTheExtentDoNotFit) {
  const DWORD both = WS_VSCROLL | WS_HSCROLL;
  // Three items take 60 of the 68 pixels and four take 80. With three items and an extent of 200
  // the horizontal bar leaves 68 - 16 = 52 pixels, too few for 60, so the vertical bar follows.
  // With four items and an extent of 110 the vertical bar leaves 116 - 16 = 100, too few for 110,
  // so the horizontal bar follows. An extent of exactly 100 still fits beside it.
  const ScrollBarCase cases[] = {
      {"AllFit", both, 3, 116, 0},
      {"OneItemMore", both, 4, 100, WS_VSCROLL},
      {"OnePixelWider", both, 2, 117, WS_HSCROLL},
      {"WiderMakesTheItemsNotFit", both, 3, 200, both},
      {"TallerMakesTheExtentNotFit", both, 4, 110, both},
      {"OnlyHorizontalAsked", WS_HSCROLL, 10, 116, 0},
      {"OnlyVerticalAsked", WS_VSCROLL, 3, 500, 0},
  };
  for (const ScrollBarCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | c.style,
                             8, 8, 118, 70, parent, reinterpret_cast<HMENU>(kList), nullptr, nullptr);
    for (int i = 0; i < c.items; ++i) SendMessage(list, LB_ADDSTRING, 0, i);
    SendMessage(list, LB_SETHORIZONTALEXTENT, WPARAM(c.extent), 0);
    WindowInfo info;
    ASSERT_TRUE(GetWindowInfo(list, &info));
    EXPECT_EQ(info.scrollBars, c.shown);
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_EQ(client.right, 116 - ((c.shown & WS_VSCROLL) ? 16 : 0));
    EXPECT_EQ(client.bottom, 68 - ((c.shown & WS_HSCROLL) ? 16 : 0));
    // Destroyed before the next case, so that lists with the same control id do not pile up on the
    // parent.
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, EmptyingTheListTakesTheBarAwayAgain) {
  HWND list = MakeList(WS_VSCROLL);
  for (int i = 0; i < 5; ++i) SendMessage(list, LB_ADDSTRING, 0, i);
  RECT client{};
  GetClientRect(list, &client);
  // Five items need 100 pixels and 50 are there, so the bar shows and takes 16 of the 116.
  EXPECT_EQ(client.right, 100);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  GetClientRect(list, &client);
  EXPECT_EQ(client.right, 116);
}

struct ScrollCase {
  const char* name;
  int from;      // top index before
  WPARAM key;    // 0: the wheel, `turn` notches
  int turn;
  int expected;  // top index after
};

// Ten items, two lines visible, no scroll bars: the keys and the wheel still
// scroll, from the first item to the last two.
TEST_F(ListBoxTest, KeysAndTheWheelScrollAListWithoutScrollBars) {
  // Two whole items fit into 50 pixels, so the last top index is 10 - 2 = 8. A page moves by two
  // items and a wheel notch by three, where a positive turn scrolls up: from 7, two notches away
  // give 7 - 6 = 1, and from 6 one notch back would give 9 and is held at 8.
  const ScrollCase cases[] = {
      {"DownOneLine", 0, VK_DOWN, 0, 1},          {"UpOneLine", 3, VK_UP, 0, 2},
      {"UpStopsAtTheFirst", 0, VK_UP, 0, 0},      {"DownStopsAtTheLastPage", 8, VK_DOWN, 0, 8},
      {"PageDown", 1, VK_NEXT, 0, 3},             {"PageDownStopsAtTheLastPage", 7, VK_NEXT, 0, 8},
      {"PageUp", 5, VK_PRIOR, 0, 3},              {"PageUpStopsAtTheFirst", 1, VK_PRIOR, 0, 0},
      {"EndShowsTheLastItem", 0, VK_END, 0, 8},   {"HomeGoesToTheFirst", 6, VK_HOME, 0, 0},
      {"WheelTowardsTheUser", 0, 0, -1, 3},       {"WheelAway", 7, 0, 2, 1},
      {"WheelStopsAtTheLastPage", 6, 0, -1, 8},   {"AnOtherKeyDoesNothing", 4, VK_SPACE, 0, 4},
  };
  HWND list = MakeList();
  for (int i = 0; i < 10; ++i) SendMessage(list, LB_ADDSTRING, 0, i);
  WindowInfo info;
  ASSERT_TRUE(GetWindowInfo(list, &info));
  ASSERT_EQ(info.scrollBars, 0u);
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one list, so each sets its own start and does not depend on where the last
    // one ended.
    SendMessage(list, LB_SETTOPINDEX, WPARAM(c.from), 0);
    if (c.key) {
      desk.PressKey(list, c.key);
    } else {
      InputWheel(list, c.turn * WHEEL_DELTA);
      desk.RunUntilIdle();
    }
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), c.expected);
  }
  g_copies.drawn.clear();
  SendMessage(list, LB_SETTOPINDEX, 0, 0);
  desk.PressKey(list, VK_END);
  desk.RunUntilIdle();
  ASSERT_FALSE(g_copies.drawn.empty());
  EXPECT_EQ(g_copies.drawn.back().itemData, 9) << "the last item is drawn";
  // With item 8 at the top, item 9 lies from 20 to 40, wholly inside the 50 pixels.
  EXPECT_EQ(g_copies.drawn.back().rcItem.bottom, 40);
}

}  // namespace
