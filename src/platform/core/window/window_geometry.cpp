/*
 * Turns each window's stored rectangle into outer, client and screen coordinates, and keeps the
 * z-order of top-level windows. A record's rect is its outer rectangle, on the screen for a
 * top-level window and in the parent's client area for a child; frame, caption and scroll bars are
 * taken off it on demand. SetWindowPos writes the new place, restacks, tells the backend and then
 * sends WM_MOVE and WM_SIZE, so handlers see finished state. The z-order is one list with its
 * front at the top, where top-most windows stand ahead of ordinary ones and owned windows above
 * their owner.
 */
#include <algorithm>

#include "platform/core/window/dialog_template.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

constexpr int kCaptionHeight = 20;
constexpr int kThickFrame = 4;
constexpr int kDialogFrame = 4;
constexpr int kBorder = 1;
constexpr int kScrollBar = 16;
constexpr int kIconSize = 32;
constexpr int kIconMargin = 8;

bool IsChild(const WindowObject& w) { return (w.style & WS_CHILD) != 0; }
// A child never counts as minimized, even with WS_MINIMIZE in its style, so its rect stays in
// force.
bool IsMinimized(const WindowObject& w) { return !IsChild(w) && (w.style & WS_MINIMIZE); }

bool IsDialogWindow(const WindowObject& w) {
  return w.windowClass && w.windowClass->name == DIALOG_CLASS;
}

// Where a minimized window's icon stands: its set position while that lies
// on the desktop, else the bottom-left corner.
POINT IconPosition(const WindowObject& w) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const POINT p = w.iconPosition;
  // An icon partly on the desktop still counts: x equal to -ICON_WINDOW_WIDTH leaves no column
  // showing and fails, one more leaves a single column and passes.
  if (w.iconPositionSet && p.x > -ICON_WINDOW_WIDTH && p.x < width &&
      p.y > -ICON_WINDOW_HEIGHT && p.y < height) {
    return p;
  }
  return {kIconMargin, height - ICON_WINDOW_HEIGHT - kIconMargin};
}

RECT Shifted(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

namespace {

// The first matching frame wins, thick before dialog before border, and the caption adds to the
// top only. A thick frame with a caption gives 4 at the left, right and bottom and 4 + 20 = 24 at
// the top.
RECT FrameInsets(const WindowObject& w) {
  int frame = 0;
  if (w.style & WS_THICKFRAME) {
    frame = kThickFrame;
  } else if ((IsDialogWindow(w) && (w.style & DS_MODALFRAME)) ||
             ((w.style & WS_CAPTION) == WS_DLGFRAME)) {
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the masked test holds only for
    // WS_DLGFRAME alone. An ordinary captioned window without a thick frame falls through to the
    // border and gets a top of 1 + 20 = 21.
    frame = kDialogFrame;
  } else if (w.style & WS_BORDER) {
    frame = kBorder;
  }
  RECT insets{frame, frame, frame, frame};
  // Compared with the whole mask, because either of its two bits alone would pass a plain test and
  // add a caption that is not there.
  if ((w.style & WS_CAPTION) == WS_CAPTION) insets.top += kCaptionHeight;
  return insets;
}

}  // namespace

// A list box shows each bar of its style only while it is needed: the
// vertical one while its items are taller than the box, the horizontal one
// while its extent is wider; one bar can make room short for the other.
DWORD ScrollBarsShown(const WindowObject& w) {
  const DWORD asked = w.style & (WS_VSCROLL | WS_HSCROLL);
  // Windows without list box data show the bars of their style at all times.
  if (!w.listBox || asked == 0) return asked;
  const RECT frame = FrameInsets(w);
  const int width = w.rect.right - w.rect.left - frame.left - frame.right;
  const int height = w.rect.bottom - w.rect.top - frame.top - frame.bottom;
  const ListBoxData& data = *w.listBox;
  const auto tooTall = [&](int room) {
    // Multiplied in 64 bits so that a long list cannot overflow int; items that fill the room
    // exactly need no bar.
    return (asked & WS_VSCROLL) && std::int64_t(data.items.size()) * data.itemHeight > room;
  };
  const auto tooWide = [&](int room) { return (asked & WS_HSCROLL) && data.horizontalExtent > room; };
  // With 100 by 100 inside, an extent of 90 and items 120 tall, the first test finds no horizontal
  // bar and the second a vertical one; that leaves 100 - 16 = 84 columns, so the retry adds the
  // horizontal bar. No third pass is needed, since less height cannot take the vertical bar away
  // again.
  bool horizontal = tooWide(width);
  const bool vertical = tooTall(height - (horizontal ? kScrollBar : 0));
  if (vertical && !horizontal) horizontal = tooWide(width - kScrollBar);
  return (vertical ? WS_VSCROLL : 0) | (horizontal ? WS_HSCROLL : 0);
}

RECT NonClientInsets(const WindowObject& w) {
  RECT insets = FrameInsets(w);
  const DWORD bars = ScrollBarsShown(w);
  if (bars & WS_VSCROLL) insets.right += kScrollBar;
  if (bars & WS_HSCROLL) insets.bottom += kScrollBar;
  return insets;
}

// A minimized window answers with its icon's rectangle while rect keeps the restored one. For a
// child the result is still relative to the parent's client area, and callers shift it.
RECT OuterRect(const WindowObject& w) {
  if (IsMinimized(w)) {
    const POINT p = IconPosition(w);
    return {p.x, p.y, p.x + ICON_WINDOW_WIDTH, p.y + ICON_WINDOW_HEIGHT};
  }
  return w.rect;
}

// Climbs through the parents until a top-level window gives screen coordinates. A thick-framed,
// captioned window at (100, 50) has its origin at (104, 74), so a frameless child at (10, 10) has
// its own at (114, 84).
POINT ClientOrigin(const WindowObject& w) {
  const RECT insets = NonClientInsets(w);
  RECT outer = OuterRect(w);
  if (IsChild(w)) {
    if (const WindowObject* parent = Find(w.parent)) {
      const POINT origin = ClientOrigin(*parent);
      outer = Shifted(outer, origin.x, origin.y);
    }
  }
  return {outer.left + insets.left, outer.top + insets.top};
}

namespace {

void ClientSize(const WindowObject& w, int* width, int* height) {
  if (IsMinimized(w)) {
    *width = kIconSize;
    *height = kIconSize;
    return;
  }
  // A window smaller than its frame gets 0, not a negative size: a width of 6 inside two 4-pixel
  // edges would be -2.
  const RECT insets = NonClientInsets(w);
  *width = std::max(0, w.rect.right - w.rect.left - insets.left - insets.right);
  *height = std::max(0, w.rect.bottom - w.rect.top - insets.top - insets.bottom);
}

}  // namespace

// Sends WM_SIZE only when the client size differs from the one last reported, so it can be called
// after any change that might matter.
void ReportClientSize(HWND window) {
  WindowObject* w = Find(window);
  if (!w) return;
  int width = 0;
  int height = 0;
  ClientSize(*w, &width, &height);
  if (width == w->clientWidth && height == w->clientHeight) return;
  // Stored before the message goes out, because a WM_SIZE handler that resizes the window comes
  // back here and must compare with the present size.
  w->clientWidth = width;
  w->clientHeight = height;
  SendMessage(window, WM_SIZE, IsMinimized(*w) ? SIZE_MINIMIZED : SIZE_RESTORED,
              MAKELPARAM(WORD(width), WORD(height)));
}

namespace {

std::vector<HWND>::iterator PlaceOf(std::vector<HWND>& z, HWND window) { return std::find(z.begin(), z.end(), window); }

void SetTopMost(WindowObject& w, bool topMost) {
  w.exStyle = topMost ? (w.exStyle | WS_EX_TOPMOST) : (w.exStyle & ~WS_EX_TOPMOST);
}

// An owned window never stands below its owner; above a top-most owner it is top-most too.
void KeepAboveOwner(WindowObject& w) {
  WindowObject* owner = Find(w.owner);
  auto& z = Layer().zOrder;
  const auto ownerAt = owner ? PlaceOf(z, owner) : z.end();
  // An earlier place in the list is higher on the screen, so a window already before its owner
  // stays where it is.
  if (ownerAt == z.end() || PlaceOf(z, &w) < ownerAt) return;
  std::erase(z, &w);
  // The owner is looked up again, since the erase shifted the list: [owner, w] becomes [w, owner].
  z.insert(PlaceOf(z, owner), &w);
  SetTopMost(w, owner->exStyle & WS_EX_TOPMOST);
}

// The owner's windows come along just above it, in their order, and in its band.
void BringOwnedWindows(HWND owner) {
  auto& z = Layer().zOrder;
  std::vector<HWND> owned;
  for (HWND other : z) {
    if (other->owner == owner) owned.push_back(other);
  }
  if (owned.empty()) return;
  std::erase_if(z, [owner](HWND other) { return other->owner == owner; });
  // Inserted before the owner in the order collected: with A and B owned, [A, owner, B] becomes
  // [A, B, owner].
  z.insert(PlaceOf(z, owner), owned.begin(), owned.end());
  // The lowest first, so that a backend raising each in turn ends in this order.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    SetTopMost(**it, owner->exStyle & WS_EX_TOPMOST);
    Backend().WindowRestacked(*it);
    // Windows owned by this one follow it in turn; the recursion ends at windows that own none.
    BringOwnedWindows(*it);
  }
}

}  // namespace

// Takes the window out of the list, puts it back at the place asked for, then settles it against
// its owner and its owned windows. Child windows are not in this list and are left alone.
void Restack(HWND window, HWND insertAfter) {
  WindowObject* w = Find(window);
  if (!w || IsChild(*w)) return;
  auto& z = Layer().zOrder;
  // Removed first so that it stands in the list once. A window to be placed after itself is then
  // not found and goes to the top of its group.
  std::erase(z, window);
  // Gives the end of the list when every window is top-most.
  auto firstOrdinary = [&z] {
    return std::find_if(z.begin(), z.end(), [](HWND h) { return !(h->exStyle & WS_EX_TOPMOST); });
  };
  if (insertAfter == HWND_TOPMOST) {
    w->exStyle |= WS_EX_TOPMOST;
    z.insert(z.begin(), window);
  } else if (insertAfter == HWND_NOTOPMOST) {
    w->exStyle &= ~WS_EX_TOPMOST;
    z.insert(firstOrdinary(), window);
  } else if (insertAfter == HWND_BOTTOM) {
    // Top-most is dropped here, or a top-most window would stand below ordinary ones.
    w->exStyle &= ~WS_EX_TOPMOST;
    z.push_back(window);
  } else if (auto at = PlaceOf(z, insertAfter); Find(insertAfter) && at != z.end()) {
    // The window joins its neighbour's group, which keeps the top-most ones together at the front.
    SetTopMost(*w, insertAfter->exStyle & WS_EX_TOPMOST);
    z.insert(at + 1, window);
  } else {  // HWND_TOP: the top of its own group
    z.insert((w->exStyle & WS_EX_TOPMOST) ? z.begin() : firstOrdinary(), window);
  }
  // The window's own place must be final before its owned windows are set above it.
  KeepAboveOwner(*w);
  Backend().WindowRestacked(window);
  BringOwnedWindows(window);
}

// The desktop size is asked of the backend at each call; the rest are the constants the insets
// use, so a program's own sums agree with the layout. Other indices give 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return Backend().DesktopWidth();
    case SM_CYSCREEN: return Backend().DesktopHeight();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return kScrollBar;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXICON:
    case SM_CYICON: return kIconSize;
    case SM_CXFRAME:
    case SM_CYFRAME: return kThickFrame;
    default: return 0;
  }
}

HWND GetDesktopWindow() {
  // Serves as an identity only: it is not entered among the live windows, so callers compare with
  // it before they use Find.
  static WindowObject desktop;
  return &desktop;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!rect) return FALSE;
  if (window == GetDesktopWindow()) {
    *rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  const WindowObject* w = Find(window);
  if (!w) return FALSE;
  RECT outer = OuterRect(*w);
  if (IsChild(*w)) {
    if (const WindowObject* parent = Find(w->parent)) {
      const POINT origin = ClientOrigin(*parent);
      outer = Shifted(outer, origin.x, origin.y);
    }
  }
  *rect = outer;
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (!rect) return FALSE;
  if (window == GetDesktopWindow()) return GetWindowRect(window, rect);
  const WindowObject* w = Find(window);
  if (!w) return FALSE;
  int width = 0;
  int height = 0;
  ClientSize(*w, &width, &height);
  *rect = {0, 0, width, height};
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  const WindowObject* w = Find(window);
  if (!w || !point) return FALSE;
  const POINT origin = ClientOrigin(*w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  const WindowObject* w = Find(window);
  if (!w || !point) return FALSE;
  const POINT origin = ClientOrigin(*w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                  UINT flags) {
  WindowObject* w = Find(window);
  if (!w) return FALSE;
  // Taken from the outer rectangle, so a new restored size for a minimized window does not count
  // as a visible change.
  const RECT before = OuterRect(*w);
  if (!(flags & SWP_NOMOVE)) {
    if (IsMinimized(*w)) {
      // While minimized, x and y move the icon and the restored position stays.
      w->iconPosition = {x, y};
      w->iconPositionSet = true;
    } else {
      w->rect = Shifted(w->rect, x - w->rect.left, y - w->rect.top);
    }
  }
  if (!(flags & SWP_NOSIZE)) {
    // Measured from the left and top just set, so moving and sizing in one call agree; negative
    // sizes become 0.
    w->rect.right = w->rect.left + std::max(0, width);
    w->rect.bottom = w->rect.top + std::max(0, height);
  }
  if (!(flags & SWP_NOZORDER)) Restack(window, insertAfter);
  const RECT after = OuterRect(*w);
  const bool moved = after.left != before.left || after.top != before.top;
  const bool sized = (after.right - after.left) != (before.right - before.left) ||
                     (after.bottom - after.top) != (before.bottom - before.top);
  if (moved || sized || (flags & SWP_FRAMECHANGED)) {
    Backend().WindowMoved(window);
    if (!(flags & SWP_NOREDRAW)) InvalidateTree(window, true);
  }
  if (moved && Find(window)) {
    const POINT origin = ClientOrigin(*w);
    SendMessage(window, WM_MOVE, 0, MAKELPARAM(WORD(origin.x), WORD(origin.y)));
  }
  // This and the ShowWindow calls look the handle up again, so the window may have been destroyed
  // in WM_MOVE.
  ReportClientSize(window);
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // The null insertAfter is not used, as SWP_NOZORDER skips the restacking.
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
  WindowObject* w = Find(window);
  if (!w || !placement) return FALSE;
  if (placement->flags & WPF_SETMINPOSITION) {
    w->iconPosition = placement->ptMinPosition;
    w->iconPositionSet = true;
  }
  // Written directly even for a minimized window, because this is the restored rectangle;
  // ShowWindow then settles whether it is in force.
  w->rect = placement->rcNormalPosition;
  Backend().WindowMoved(window);
  ShowWindow(window, int(placement->showCmd));
  ReportClientSize(window);
  return TRUE;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  const WindowObject* w = Find(window);
  if (!w || !placement) return FALSE;
  placement->flags = w->iconPositionSet ? WPF_SETMINPOSITION : 0;
  // Hidden takes precedence, so a hidden minimized window reports SW_HIDE.
  placement->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE
                       : IsMinimized(*w)        ? SW_SHOWMINIMIZED
                                                : SW_SHOWNORMAL;
  // Gives the place in use, which may be the default corner; the flag above tells whether one was
  // set.
  placement->ptMinPosition = IconPosition(*w);
  placement->ptMaxPosition = {};
  placement->rcNormalPosition = w->rect;
  return TRUE;
}
