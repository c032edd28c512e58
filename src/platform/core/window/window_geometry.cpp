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
  if (w.iconPositionSet && p.x > -ICON_WINDOW_WIDTH && p.x < width &&
      p.y > -ICON_WINDOW_HEIGHT && p.y < height) {
    return p;
  }
  return {kIconMargin, height - ICON_WINDOW_HEIGHT - kIconMargin};
}

RECT Shifted(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

RECT NonClientInsets(const WindowObject& w) {
  int frame = 0;
  if (w.style & WS_THICKFRAME) {
    frame = kThickFrame;
  } else if ((IsDialogWindow(w) && (w.style & DS_MODALFRAME)) ||
             ((w.style & WS_CAPTION) == WS_DLGFRAME)) {
    frame = kDialogFrame;
  } else if (w.style & WS_BORDER) {
    frame = kBorder;
  }
  RECT insets{frame, frame, frame, frame};
  if ((w.style & WS_CAPTION) == WS_CAPTION) insets.top += kCaptionHeight;
  if (w.style & WS_VSCROLL) insets.right += kScrollBar;
  if (w.style & WS_HSCROLL) insets.bottom += kScrollBar;
  return insets;
}

RECT OuterRect(const WindowObject& w) {
  if (IsMinimized(w)) {
    const POINT p = IconPosition(w);
    return {p.x, p.y, p.x + ICON_WINDOW_WIDTH, p.y + ICON_WINDOW_HEIGHT};
  }
  return w.rect;
}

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
  const RECT insets = NonClientInsets(w);
  *width = std::max(0, w.rect.right - w.rect.left - insets.left - insets.right);
  *height = std::max(0, w.rect.bottom - w.rect.top - insets.top - insets.bottom);
}

}  // namespace

void ReportClientSize(HWND window) {
  WindowObject* w = Find(window);
  if (!w) return;
  int width = 0;
  int height = 0;
  ClientSize(*w, &width, &height);
  if (width == w->clientWidth && height == w->clientHeight) return;
  w->clientWidth = width;
  w->clientHeight = height;
  SendMessage(window, WM_SIZE, IsMinimized(*w) ? SIZE_MINIMIZED : SIZE_RESTORED,
              MAKELPARAM(WORD(width), WORD(height)));
}

void Restack(HWND window, HWND insertAfter) {
  WindowObject* w = Find(window);
  if (!w || IsChild(*w)) return;
  auto& z = Layer().zOrder;
  std::erase(z, window);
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
    w->exStyle &= ~WS_EX_TOPMOST;
    z.push_back(window);
  } else if (auto at = std::find(z.begin(), z.end(), insertAfter); Find(insertAfter) && at != z.end()) {
    w->exStyle = (w->exStyle & ~WS_EX_TOPMOST) | (insertAfter->exStyle & WS_EX_TOPMOST);
    z.insert(at + 1, window);
  } else {  // HWND_TOP: the top of its own group
    z.insert((w->exStyle & WS_EX_TOPMOST) ? z.begin() : firstOrdinary(), window);
  }
  Backend().WindowRestacked(window);
}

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
  const RECT before = OuterRect(*w);
  if (!(flags & SWP_NOMOVE)) {
    if (IsMinimized(*w)) {
      w->iconPosition = {x, y};
      w->iconPositionSet = true;
    } else {
      w->rect = Shifted(w->rect, x - w->rect.left, y - w->rect.top);
    }
  }
  if (!(flags & SWP_NOSIZE)) {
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
  ReportClientSize(window);
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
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
  placement->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE
                       : IsMinimized(*w)        ? SW_SHOWMINIMIZED
                                                : SW_SHOWNORMAL;
  placement->ptMinPosition = IconPosition(*w);
  placement->ptMaxPosition = {};
  placement->rcNormalPosition = w->rect;
  return TRUE;
}
