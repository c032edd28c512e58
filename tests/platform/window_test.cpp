/*
 * Checks how the window layer creates, shows, orders, paints and destroys windows, on a headless
 * desktop of 1024 x 768. Each test makes windows of the recording class, acts on them through
 * Win32 calls or through the desktop, and then reads two sources: the messages the class recorded
 * and the state the desktop reports. Where a test needs to refuse a message or look at the moment
 * it arrives, it sets Override(); returning false from it lets the default handling go on. Several
 * tests clear the record midway, so that later counts leave out what creation sent.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/window/menu.h"
#include "platform/core/gdi/paint.h"
#include "platform/core/window/timer.h"
#include "platform/headless/headless.h"
#include "recording_window.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The desktop is installed before the class is registered and before any window is made.
    desk.Install();
    RegisterRecordingClass();
  }
  HeadlessDesktop desk;
};

// Cuts the title at 63 characters. It is also called during WM_DESTROY, when the title must still
// be readable.
std::string TitleOf(HWND window) {
  char title[64] = "";
  GetWindowText(window, title, sizeof title);
  return title;
}

// Owned windows and children go first, each before its own WM_DESTROY, and
// the ones above them still exist when they go.
TEST_F(WindowTest, DestroyWindowTakesOwnedAndChildWindowsFirst) {
  HWND top = MakeWindow("top");
  HWND popup = MakeWindow("popup", WS_POPUP, top);
  HWND child = MakeWindow("child", WS_CHILD, top, 1);
  HWND grandchild = MakeWindow("grandchild", WS_CHILD, child, 2);
  std::vector<std::string> order;
  bool topAliveForGrandchild = false;
  Override() = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_DESTROY) {
      order.push_back(TitleOf(w));
      // Looks at the moment the deepest window goes: both windows above it must still exist then.
      if (w == grandchild) topAliveForGrandchild = IsWindow(top) && IsWindow(child);
    }
    return false;
  };
  // This timer must die with its window; advancing well past its 10 ms at the end shows that
  // nothing fires.
  SetTimer(child, 1, 10, nullptr);
  EXPECT_TRUE(DestroyWindow(top));
  // The owned popup goes first, then the child's branch from the bottom up, then the window
  // itself.
  EXPECT_EQ(order, (std::vector<std::string>{"popup", "grandchild", "child", "top"}));
  EXPECT_TRUE(topAliveForGrandchild);
  for (HWND w : {top, popup, child, grandchild}) EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(DestroyWindow(top));
  Seen().clear();
  desk.Advance(100);
  EXPECT_TRUE(SeenOf(WM_TIMER).empty());
}

// A handle kept after its window went must not name a later window, which
// the allocator would otherwise often place at the freed address.
TEST_F(WindowTest, AStaleHandleNeverReachesALaterWindow) {
  HWND gone = MakeWindow("gone");
  ASSERT_TRUE(DestroyWindow(gone));
  // One attempt could miss a reused address by luck. Each round frees its window again, which
  // gives the allocator 200 chances.
  for (int i = 0; i < 200; ++i) {
    HWND later = MakeWindow("later");
    ASSERT_NE(later, gone) << "window " << i << " took the address of a destroyed one";
    EXPECT_FALSE(IsWindow(gone));
    DestroyWindow(later);
  }
  char title[16] = "";
  EXPECT_EQ(GetWindowText(gone, title, sizeof title), 0);
}

TEST_F(WindowTest, CloseFromTheSystemMenuDestroysTheWindowByDefault) {
  HWND top = MakeWindow("top");
  HMENU menu = GetSystemMenu(top, FALSE);
  ASSERT_NE(menu, nullptr);
  // GetMenuState answers 0xFFFFFFFF for an item that does not exist, so this tests for presence
  // and not for a particular state.
  EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), 0xFFFFFFFFu);
  EXPECT_NE(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), 0xFFFFFFFFu);
  // The choice arrives as WM_SYSCOMMAND, whose default handling sends WM_CLOSE, whose default
  // handling destroys the window. The handler steps in nowhere.
  desk.ChooseSystemCommand(top, SC_CLOSE);
  EXPECT_EQ(SeenOf(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(WindowTest, ProgramCommandsOfTheSystemMenuArriveAsSysCommand) {
  HWND top = MakeWindow("top");
  HMENU menu = GetSystemMenu(top, FALSE);
  // Taken before anything is added, so the positions below hold however many standard items there
  // are: the separator at standard, "Reconnect" one further, "Settings" two further.
  const int standard = GetMenuItemCount(menu);
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 201, "General");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, 101, "Reconnect");
  // With MF_POPUP the id argument carries the submenu's handle.
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Settings");
  EXPECT_EQ(GetMenuItemCount(menu), standard + 3);
  EXPECT_EQ(GetMenuItemID(menu, standard + 1), 101u);
  EXPECT_EQ(GetSubMenu(menu, standard + 2), sub);
  EXPECT_EQ(GetMenuState(menu, 201, MF_BYCOMMAND), MF_STRING);  // found in the submenu
  desk.ChooseSystemCommand(top, 201);
  ASSERT_EQ(SeenOf(WM_SYSCOMMAND).size(), 1u);
  EXPECT_EQ(SeenOf(WM_SYSCOMMAND)[0].wParam, 201u);
  EXPECT_TRUE(IsWindow(top));  // DefWindowProc does nothing with the program's numbers
}

TEST_F(WindowTest, OpeningAMinimizedWindowAsksWmQueryOpen) {
  HWND refuses = MakeWindow("refuses", WS_OVERLAPPEDWINDOW | WS_MINIMIZE | WS_VISIBLE);
  HWND allows = MakeWindow("allows", WS_OVERLAPPEDWINDOW | WS_MINIMIZE | WS_VISIBLE);
  // A result of 0 refuses to open. The other window falls through to DefWindowProc, which allows
  // it.
  Override() = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT* result) {
    if (m != WM_QUERYOPEN || w != refuses) return false;
    *result = 0;
    return true;
  };
  Seen().clear();  // the requests made as each was first shown
  desk.OpenIcon(refuses);
  desk.OpenIcon(allows);
  EXPECT_EQ(SeenOf(WM_QUERYOPEN).size(), 2u);
  EXPECT_TRUE(desk.State(refuses).minimized);
  EXPECT_FALSE(desk.State(allows).minimized);
}

// The request a program started as an icon saw first: once, after the first
// show, only when that show is as an icon, and never opening it.
TEST_F(WindowTest, TheFirstShowAsAnIconAsksToOpenOnce) {
  // Made without WS_VISIBLE, so the window is an icon but has not been shown yet.
  HWND icon = MakeWindow("icon", WS_OVERLAPPEDWINDOW | WS_MINIMIZE);
  HWND plain = MakeWindow("plain");
  HWND child = MakeWindow("child", WS_CHILD | WS_MINIMIZE, plain, 1);
  EXPECT_TRUE(SeenOf(WM_QUERYOPEN).empty()) << "not before the show";

  bool visibleWhenAsked = false;
  Override() = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
    // Reads the state while the request is being handled, which proves that the window was already
    // visible as an icon by then.
    if (m == WM_QUERYOPEN && w == icon) visibleWhenAsked = IsWindowVisible(icon) && IsIconic(icon);
    return false;  // DefWindowProc allows
  };
  ShowWindow(icon, SW_SHOWMINIMIZED);
  ASSERT_EQ(SeenOf(WM_QUERYOPEN).size(), 1u);
  EXPECT_EQ(SeenOf(WM_QUERYOPEN)[0].window, icon);
  EXPECT_TRUE(visibleWhenAsked) << "right after the show";
  EXPECT_TRUE(desk.State(icon).minimized) << "the answer opens nothing";

  // Everything from here on must add no request: the icon is shown a second time, the plain window
  // is first shown at full size and minimized later, and the third is a child window.
  ShowWindow(icon, SW_HIDE);
  ShowWindow(icon, SW_SHOWMINIMIZED);
  ShowWindow(plain, SW_SHOW);
  ShowWindow(child, SW_SHOW);
  ShowWindow(plain, SW_SHOWMINIMIZED);
  desk.RunUntilIdle();
  EXPECT_EQ(SeenOf(WM_QUERYOPEN).size(), 1u) << "once, and only for a first show as an icon";
}

struct HitCase {
  const char* name;
  int x;
  int y;
  LRESULT expected;
};

TEST_F(WindowTest, WmNcHitTestAnswersByArea) {
  // A frame of 4 around a 200 x 100 window at (100, 100); a caption window below it.
  HWND framed = MakeWindow("framed", WS_POPUP | WS_BORDER | WS_THICKFRAME, nullptr, 0, {100, 100, 300, 200});
  HWND captioned = MakeWindow("captioned", WS_OVERLAPPED | WS_CAPTION, nullptr, 0, {100, 300, 300, 400});
  // Points are in screen coordinates. The window covers 100 to 299 across and 100 to 199 down, as
  // the right and bottom edges are exclusive, so (299, 199) is its last pixel and belongs to the
  // corner.
  const HitCase framedCases[] = {
      {"client", 200, 150, HTCLIENT},        {"left edge", 101, 150, HTLEFT},
      {"right edge", 298, 150, HTRIGHT},     {"top edge", 200, 100, HTTOP},
      {"bottom edge", 200, 199, HTBOTTOM},   {"top-left", 100, 100, HTTOPLEFT},
      {"bottom-right", 299, 199, HTBOTTOMRIGHT}, {"outside", 50, 50, HTNOWHERE},
  };
  for (const HitCase& c : framedCases) {
    // WM_NCHITTEST carries the point as two 16-bit halves, x in the low one, hence the casts to
    // WORD.
    EXPECT_EQ(SendMessage(framed, WM_NCHITTEST, 0, MAKELPARAM(WORD(c.x), WORD(c.y))), c.expected) << c.name;
  }
  EXPECT_EQ(SendMessage(captioned, WM_NCHITTEST, 0, MAKELPARAM(200, 310)), HTCAPTION);
  EXPECT_EQ(SendMessage(captioned, WM_NCHITTEST, 0, MAKELPARAM(200, 350)), HTCLIENT);
  // The leftmost column of a window without a sizing frame answers HTBORDER, where the framed
  // window above answers HTLEFT.
  EXPECT_EQ(SendMessage(captioned, WM_NCHITTEST, 0, MAKELPARAM(100, 350)), HTBORDER);
}

TEST_F(WindowTest, ClientAreaLeavesOutFrameCaptionAndScrollBars) {
  HWND popup = MakeWindow("popup", WS_POPUP | WS_BORDER | WS_THICKFRAME, nullptr, 0, {0, 0, 216, 100});
  RECT client{};
  GetClientRect(popup, &client);
  // The frame takes 4 on each side: 216 - 8 = 208 and 100 - 8 = 92.
  EXPECT_EQ(client.right, 208);
  EXPECT_EQ(client.bottom, 92);
  HWND list = MakeWindow("list", WS_CHILD | WS_BORDER | WS_VSCROLL, popup, 201, {8, 8, 108, 58});
  GetClientRect(list, &client);
  // The thin border takes 1 on each side and the vertical scroll bar 16, leaving 82 of 100.
  EXPECT_EQ(client.right, 100 - 2 - 16);
  EXPECT_EQ(client.bottom, 50 - 2);
  RECT outer{};
  GetWindowRect(list, &outer);
  EXPECT_EQ(outer.left, 4 + 8);  // the parent's client origin plus the child's place
  EXPECT_EQ(outer.top, 4 + 8);
  // A changed style counts once the frame is re-read.
  Seen().clear();
  // Setting the style alone leaves the client area as it was; SWP_FRAMECHANGED below makes the
  // layer measure it again. The new horizontal bar then takes 16 of the height: 50 - 2 - 16 = 32.
  SetWindowLong(list, GWL_STYLE, GetWindowLong(list, GWL_STYLE) | WS_HSCROLL);
  EXPECT_TRUE(SeenOf(WM_SIZE).empty());
  SetWindowPos(list, nullptr, 8, 8, 100, 50, SWP_NOZORDER | SWP_FRAMECHANGED);
  ASSERT_EQ(SeenOf(WM_SIZE).size(), 1u);
  EXPECT_EQ(HIWORD(SeenOf(WM_SIZE)[0].lParam), 50 - 2 - 16);
  // The same size again sends no WM_SIZE.
  SetWindowPos(list, nullptr, 8, 8, 100, 50, SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_EQ(SeenOf(WM_SIZE).size(), 1u);
}

TEST_F(WindowTest, CreateWindowSendsCreateThenSize) {
  // A bare popup has no frame, so its client size in WM_SIZE equals the full 50 x 40.
  MakeWindow("top", WS_POPUP, nullptr, 0, {0, 0, 50, 40});
  std::vector<UINT> order;
  for (const SeenMessage& m : Seen()) {
    if (m.message == WM_CREATE || m.message == WM_SIZE) order.push_back(m.message);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_CREATE, WM_SIZE}));
  EXPECT_EQ(SeenOf(WM_SIZE)[0].lParam, MAKELPARAM(50, 40));
}

TEST_F(WindowTest, AMinimizedWindowStandsAtItsIconPosition) {
  HWND top = MakeWindow("top", WS_OVERLAPPEDWINDOW | WS_MINIMIZE);
  WINDOWPLACEMENT placement;
  // The icon position in a placement counts just when this flag is set.
  placement.flags = WPF_SETMINPOSITION;
  placement.showCmd = SW_SHOWMINIMIZED;
  placement.ptMinPosition = {300, 200};
  SetWindowPlacement(top, &placement);
  WindowState state = desk.State(top);
  // The window was created hidden; the placement's show command is what shows it.
  EXPECT_TRUE(state.shown);
  EXPECT_TRUE(state.minimized);
  EXPECT_EQ(state.rect.left, 300);
  EXPECT_EQ(state.rect.top, 200);
  desk.DragWindow(top, 40, 50);
  EXPECT_EQ(desk.State(top).rect.left, 40);
  EXPECT_EQ(desk.State(top).rect.top, 50);
  // A position never saved (32768) is put on the desktop.
  placement.ptMinPosition = {32768, 32768};
  SetWindowPlacement(top, &placement);
  state = desk.State(top);
  // Checks that the icon lies within the desktop without fixing where the layer chooses to put it.
  EXPECT_GE(state.rect.left, 0);
  EXPECT_LE(state.rect.right, 1024);
  EXPECT_LE(state.rect.bottom, 768);
  // A point just inside the icon answers as caption, not as client area.
  EXPECT_EQ(SendMessage(top, WM_NCHITTEST, 0, MAKELPARAM(WORD(state.rect.left + 1), WORD(state.rect.top + 1))),
            HTCAPTION);
}

TEST_F(WindowTest, TopMostWindowsStayAboveAndKeepPlaceAndSize) {
  HWND a = MakeWindow("a", WS_POPUP, nullptr, 0, {10, 10, 60, 60});
  // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing; without them the window would
  // move to the corner and shrink to no size.
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  HWND b = MakeWindow("b", WS_POPUP | WS_VISIBLE);
  EXPECT_TRUE(desk.State(a).topMost);
  // Index 0 is the front. The second window was made later and still comes behind the top-most
  // one.
  EXPECT_EQ(desk.State(a).zIndex, 0);
  EXPECT_EQ(desk.State(b).zIndex, 1);
  EXPECT_EQ(desk.State(a).rect.left, 10);
  EXPECT_EQ(desk.State(a).rect.right, 60);
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(desk.State(a).topMost);
  // Now that neither window is top-most, the second can go in front.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(desk.State(b).zIndex, 0);
}

// An owned window stays above its owner: above a top-most owner it is top-most
// too, and bringing the owner to the top brings its owned windows along.
TEST_F(WindowTest, OwnedWindowsStayAboveTheirOwner) {
  HWND owner = MakeWindow("owner", WS_POPUP | WS_VISIBLE);
  SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  HWND list = MakeWindow("list", WS_POPUP, owner);
  HWND other = MakeWindow("other", WS_POPUP | WS_VISIBLE);
  // Nobody made the list top-most; it takes that from its owner when it is created.
  EXPECT_TRUE(desk.State(list).topMost);
  EXPECT_LT(desk.State(list).zIndex, desk.State(owner).zIndex);
  ShowWindow(list, SW_SHOWNA);
  SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(desk.State(other).zIndex, 0);
  // Before this call the other window is in front. Raising the owner puts the list at 0, the owner
  // at 1 and the other window at 2.
  SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(desk.State(list).zIndex, 0) << "raised with its owner";
  EXPECT_EQ(desk.State(owner).zIndex, 1);
  EXPECT_EQ(desk.State(other).zIndex, 2);
  // Asked to go to the bottom, the list stops directly in front of its owner.
  SetWindowPos(list, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(desk.State(list).zIndex, desk.State(owner).zIndex - 1) << "never below its owner";
  // The owner's loss of top-most passes to the list, which keeps its place directly in front.
  SetWindowPos(owner, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(desk.State(list).topMost);
  EXPECT_EQ(desk.State(list).zIndex, desk.State(owner).zIndex - 1);
}

TEST_F(WindowTest, ShowWindowReportsChangesOnce) {
  HWND a = MakeWindow("a", WS_POPUP);
  // ShowWindow returns whether the window was visible before the call, not whether the call
  // worked. Of the four calls here the first and third change something, and those two send
  // WM_SHOWWINDOW, with 1 for showing and 0 for hiding.
  EXPECT_FALSE(ShowWindow(a, SW_SHOWNA));
  EXPECT_TRUE(ShowWindow(a, SW_SHOWNA));
  EXPECT_TRUE(ShowWindow(a, SW_HIDE));
  EXPECT_FALSE(ShowWindow(a, SW_HIDE));
  const auto shows = SeenOf(WM_SHOWWINDOW);
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0].wParam, 1u);
  EXPECT_EQ(shows[1].wParam, 0u);
  EXPECT_FALSE(desk.State(a).shown);
}

TEST_F(WindowTest, ShownWindowsArePaintedParentsFirst) {
  HWND top = MakeWindow("top", WS_POPUP);
  // WS_VISIBLE is not enough for painting while the parent is hidden.
  HWND child = MakeWindow("child", WS_CHILD | WS_VISIBLE, top, 1);
  desk.RunUntilIdle();
  EXPECT_TRUE(SeenOf(WM_PAINT).empty());  // hidden windows wait
  ShowWindow(top, SW_SHOWNA);
  desk.RunUntilIdle();
  const auto paints = SeenOf(WM_PAINT);
  ASSERT_EQ(paints.size(), 2u);
  EXPECT_EQ(paints[0].window, top);
  EXPECT_EQ(paints[1].window, child);
  InvalidateRect(top, nullptr, TRUE);
  desk.RunUntilIdle();
  // Two paints from the first show and two more now, because invalidating the parent reaches the
  // child as well.
  EXPECT_EQ(SeenOf(WM_PAINT).size(), 4u);  // the child without WS_CLIPCHILDREN too
  EXPECT_GE(SeenOf(WM_ERASEBKGND).size(), 2u);
}

TEST_F(WindowTest, ClassIconTitleAndFlashesAreRecorded) {
  HWND a = MakeWindow("a");
  // Invented handle values; the test does no more than compare them.
  HICON first = reinterpret_cast<HICON>(std::uintptr_t(0x100));
  HICON second = reinterpret_cast<HICON>(std::uintptr_t(0x200));
  // SetClassWord returns the previous value, so the first call gives null and the second gives the
  // first icon.
  EXPECT_EQ(SetClassWord(a, GCW_HICON, first), nullptr);
  EXPECT_EQ(SetClassWord(a, GCW_HICON, second), first);
  FlashWindow(a, FALSE);
  FlashWindow(a, FALSE);
  SetWindowText(a, "ZUPO - user@host");
  const WindowState state = desk.State(a);
  EXPECT_EQ(state.classIcon, second);
  // Each call counts as a flash, even with FALSE as its argument.
  EXPECT_EQ(state.flashCount, 2);
  EXPECT_EQ(state.title, "ZUPO - user@host");
  EXPECT_EQ(SendMessage(a, WM_QUERYDRAGICON, 0, 0), reinterpret_cast<LRESULT>(second));
}

TEST_F(WindowTest, ClassesAreRegisteredOnce) {
  WNDCLASS again;
  again.lpfnWndProc = RecordingProc;
  again.lpszClassName = "recording";  // names compare without regard to case
  // The fixture has already registered "Recording", so this is a duplicate and is refused with 0.
  EXPECT_EQ(RegisterClass(&again), 0);
  EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), nullptr);
  EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(desktop.right, 1024);
  EXPECT_EQ(desktop.bottom, 768);
}

TEST_F(WindowTest, CreateRefusedByWmCreateGivesNoWindow) {
  // A result of -1 from WM_CREATE cancels the creation. The caller gets null, yet the half-made
  // window still receives one WM_DESTROY, so code that cleans up there runs in this case too.
  Override() = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* result) {
    if (m != WM_CREATE) return false;
    *result = -1;
    return true;
  };
  EXPECT_EQ(MakeWindow("refused"), nullptr);
  EXPECT_EQ(SeenOf(WM_DESTROY).size(), 1u);
}

}  // namespace
