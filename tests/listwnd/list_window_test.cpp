/*
 * Drives the list window through its messages and settings and reads back its styles, layout,
 * painting and visibility. The fixture makes a new hidden window for each test and destroys its
 * owner afterwards, which takes the list window along. The font and its metrics are globals that
 * are set with the window and remade when the font size changes. Entries added to the list box
 * belong to its items and are freed through WM_DELETEITEM, so the last test needs no clean-up of
 * its own.
 */
#include "listwnd/list_window.h"

#include <gtest/gtest.h>

#include "list_window_fixture.h"
#include "mailcheck/arrival_notice.h"
#include "platform/core/window/controls.h"
#include "platform/core/window/listbox.h"
#include "platform/core/gdi/paint.h"
#include "resources/texts.h"
#include "support/case_name.h"

namespace {

using ListWindow = ListWindowFixture;

TEST_F(ListWindow, IsMadeHiddenWithoutCaptionAtThePopupPosition) {
  const WindowInfo info = Info(list_);
  EXPECT_EQ(info.className, kListWindowClass);
  EXPECT_EQ(info.text, "MailList");
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so WS_BORDER alone in the result means a
  // border without a caption.
  EXPECT_EQ(info.style & (WS_POPUP | WS_BORDER | WS_THICKFRAME | WS_CAPTION | WS_SYSMENU),
            WS_POPUP | WS_BORDER | WS_THICKFRAME);
  EXPECT_FALSE(info.visible);
  EXPECT_EQ(info.owner, owner_);
  EXPECT_EQ(info.rect.left, Popup().X);
  EXPECT_EQ(info.rect.top, Popup().Y);
  // Only the position comes from the settings at this point; the window starts as a single pixel.
  EXPECT_EQ(info.rect.right - info.rect.left, 1);
  EXPECT_EQ(info.rect.bottom - info.rect.top, 1);
}

TEST_F(ListWindow, HoldsTheCloseButtonAndAnOwnerDrawnListBox) {
  ASSERT_EQ(ChildWindows(list_), (std::vector<HWND>{closeButton_, listBox_}));
  const WindowInfo button = Info(closeButton_);
  EXPECT_EQ(button.text, texts::kListCloseButton);
  EXPECT_EQ(button.kind, ControlKind::PushButton);
  EXPECT_EQ(button.rect, (RECT{8, 8, 88, 32}));

  const WindowInfo box = Info(listBox_);
  EXPECT_EQ(box.kind, ControlKind::ListBox);
  const DWORD wanted = WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT;
  EXPECT_EQ(box.style & wanted, wanted);
  // Without LBS_HASSTRINGS an owner-drawn list box stores the lParam of LB_ADDSTRING as the item's
  // data, which is how an entry pointer gets in. LBS_SORT would then ask the window to compare
  // items.
  EXPECT_EQ(box.style & (LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL), 0u);
  EXPECT_EQ(Items().itemHeight, ListMetrics.tmHeight);
  EXPECT_NE(ListFont.get(), nullptr);
  // FontSize 16 in the fixed-cell model: 16 pixels high, 8-pixel cells.
  EXPECT_EQ(ListMetrics.tmHeight, 16);
  EXPECT_EQ(ListMetrics.tmAveCharWidth, 8);
}

TEST_F(ListWindow, ScrollBarSettingsGiveTheListBoxItsScrollBars) {
  // The fixture's window was made with the scroll bars off, so it has to be made again. After this
  // list_ is stale and the new handle is read from check_.
  DestroyWindow(list_);
  Popup().VScrollBar = 1;
  Popup().HScrollBar = 1;
  CreateListWindow(owner_, &check_);
  const DWORD style = Info(GetDlgItem(check_.listWindow, IDC_LIST_BOX)).style;
  EXPECT_EQ(style & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL | WS_HSCROLL);
}

TEST_F(ListWindow, ChangedSettingsRestyleTheListAndRemakeTheFont) {
  Popup().VScrollBar = 1;
  Popup().FontSize = 24;
  SetListScrollBars(list_);
  RecreateListFont(list_);
  EXPECT_EQ(Info(listBox_).style & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL);
  EXPECT_EQ(ListMetrics.tmHeight, 24);
  // The list box keeps its own item height, so a new font alone would leave the rows at 16 pixels.
  EXPECT_EQ(Items().itemHeight, 24);

  // Swapping the two bars shows that a style is taken away as well as added.
  Popup().VScrollBar = 0;
  Popup().HScrollBar = 1;
  SetListScrollBars(list_);
  EXPECT_EQ(Info(listBox_).style & (WS_VSCROLL | WS_HSCROLL), WS_HSCROLL);
}

TEST_F(ListWindow, DestroyingReleasesFontAndHandle) {
  DestroyWindow(list_);
  EXPECT_EQ(check_.listWindow, nullptr);
  EXPECT_EQ(ListFont.get(), nullptr);
  // Long enough for three ticks of the one-second timer, had it outlived its window.
  desktop_.Advance(3000);  // the timer has gone with the window
  EXPECT_TRUE(desktop_.Problems().empty());
}

struct LayoutCase {
  const char* name;
  bool closeButton;
  RECT listBox;  // in the list window's client area
};

class ListLayout : public ListWindowFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(ListLayout, ListBoxKeepsItsMarginsBelowTheButton) {
  Popup().CloseButton = GetParam().closeButton;
  // The size is only told to the window, not set, so the layout must come from the message's 300
  // by 200.
  SendMessage(list_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_EQ(ListBoxPlace(), GetParam().listBox);
}

// The list box ends at 300 - 8 = 292 and 200 - 10 = 190. With the button it starts at 40, 8 below
// the button's lower edge at 32; without it, at the top margin of 8.
INSTANTIATE_TEST_SUITE_P(CloseButton, ListLayout,
                         testing::Values(LayoutCase{"On", true, {8, 40, 292, 190}},
                                         LayoutCase{"Off", false, {8, 8, 292, 190}}),
                         CaseName());

TEST_F(ListWindow, PaintFillsTheClientAreaWithTheWindowColour) {
  Popup().WindowColor = RGB(10, 200, 30);
  SetWindowPos(list_, nullptr, 100, 100, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(list_, SW_SHOWNA);
  Paint().Clear();
  InvalidateRect(list_, nullptr, TRUE);
  UpdateWindow(list_);
  RECT client;
  GetClientRect(list_, &client);
  const auto& fills = Paint().Of(list_).fills;
  ASSERT_FALSE(fills.empty());
  // The last fill decides what is seen; earlier ones are allowed.
  EXPECT_EQ(fills.back().rect, client);
  EXPECT_EQ(fills.back().color, RGB(10, 200, 30));
}

// HTCAPTION lets the user drag a window that has no caption by its margins. The frame must not
// give that answer, or it could no longer be used for sizing.
TEST_F(ListWindow, MarginsAnswerTheHitTestAsCaptionListLinesDoNot) {
  SetWindowPos(list_, nullptr, 100, 100, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(list_, SW_SHOWNA);
  POINT margin{2, 100};  // left of the list box, in the client area
  ClientToScreen(list_, &margin);
  EXPECT_EQ(SendMessage(list_, WM_NCHITTEST, 0, MAKELPARAM(WORD(margin.x), WORD(margin.y))),
            HTCAPTION);
  // A screen point on the window's left edge, which was placed at x = 100.
  EXPECT_NE(SendMessage(list_, WM_NCHITTEST, 0, MAKELPARAM(100, 150)), HTCAPTION)
      << "the frame keeps its sizing answer";
  // Inside the list box with or without the close button, as its top is then at 40 or 8.
  POINT line{20, 45};
  ClientToScreen(list_, &line);
  EXPECT_EQ(SendMessage(listBox_, WM_NCHITTEST, 0, MAKELPARAM(WORD(line.x), WORD(line.y))),
            HTCLIENT);
}

TEST_F(ListWindow, EscapeAndTheCloseButtonHide) {
  ShowWindow(list_, SW_SHOWNA);
  SendMessage(list_, WM_CHAR, 'a', 0);
  EXPECT_TRUE(IsWindowVisible(list_));
  SendMessage(list_, WM_CHAR, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindowVisible(list_));

  ShowWindow(list_, SW_SHOWNA);
  SendMessage(list_, WM_COMMAND, 101, 0);
  EXPECT_TRUE(IsWindowVisible(list_));
  desktop_.Click(closeButton_);
  EXPECT_FALSE(IsWindowVisible(list_));
}

// The desktop notification's default action: shown, and in front of the others.
TEST_F(ListWindow, TheNotificationsActionShowsTheListInFront) {
  HWND other = CreateWindow("ListTestOwner", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                            nullptr, nullptr);
  // Posted, not sent, so nothing happens until the queue is run.
  PostMessage(list_, LM_OPEN, 0, 0);
  desktop_.RunUntilIdle();
  EXPECT_TRUE(IsWindowVisible(list_));
  // A smaller zIndex is nearer the front.
  EXPECT_LT(desktop_.State(list_).zIndex, desktop_.State(other).zIndex);
  // This window has no owner, so the fixture's clean-up would not reach it.
  DestroyWindow(other);
}

// Control 7 is not the list box. Each message is answered with 1 all the same, but the height of
// 99 stays, nothing is painted and the entry is not freed.
TEST_F(ListWindow, OwnerDrawMessagesOfOtherControlsDoNothing) {
  auto entry = MakeEntry(0, "n", "a", "s");
  MEASUREITEMSTRUCT measure;
  measure.CtlID = 7;
  measure.itemHeight = 99;
  EXPECT_EQ(SendMessage(list_, WM_MEASUREITEM, 7, LPARAM(&measure)), 1);
  EXPECT_EQ(measure.itemHeight, 99u);

  DRAWITEMSTRUCT draw;
  draw.CtlID = 7;
  // Anything drawn by mistake would be recorded under list_, which is checked below.
  draw.hDC = GetDC(list_);
  draw.rcItem = {0, 0, 100, 16};
  draw.itemData = LPARAM(entry.get());
  EXPECT_EQ(SendMessage(list_, WM_DRAWITEM, 7, LPARAM(&draw)), 1);
  ReleaseDC(list_, draw.hDC);
  EXPECT_TRUE(Paint().Of(list_).order.empty());

  DELETEITEMSTRUCT gone;
  gone.CtlID = 7;
  gone.itemData = LPARAM(entry.get());
  EXPECT_EQ(SendMessage(list_, WM_DELETEITEM, 7, LPARAM(&gone)), 1);
  EXPECT_EQ(entry->subject, "s");  // still ours: ASan would catch a free
}

TEST_F(ListWindow, MeasureItemOfTheListGivesTheFontHeight) {
  MEASUREITEMSTRUCT measure;
  measure.CtlID = IDC_LIST_BOX;
  EXPECT_EQ(SendMessage(list_, WM_MEASUREITEM, IDC_LIST_BOX, LPARAM(&measure)), 1);
  EXPECT_EQ(measure.itemHeight, UINT(ListMetrics.tmHeight));
}

TEST_F(ListWindow, ItemsFreeTheirEntriesWhenTheListIsEmptiedOrDestroyed) {
  // Run under ASan, a leak or double free here fails the test.
  SendMessage(listBox_, LB_ADDSTRING, 0, LPARAM(MakeEntry(0, "a", "b", "c").release()));
  SendMessage(listBox_, LB_ADDSTRING, 0, LPARAM(MakeEntry(1, nullptr, nullptr, nullptr).release()));
  // An item without an entry: deleting it must cope with a null pointer.
  SendMessage(listBox_, LB_ADDSTRING, 0, 0);
  SendMessage(listBox_, LB_RESETCONTENT, 0, 0);
  EXPECT_TRUE(Items().items.empty());
  // The first items go by LB_RESETCONTENT, this one with the window, so both ways of freeing are
  // run.
  SendMessage(listBox_, LB_ADDSTRING, 0, LPARAM(MakeEntry(2, "x", "y", "z").release()));
  DestroyWindow(list_);
}

}  // namespace
