/*
 * Changes and reports window state: visibility, enabling, text, styles, class icon and focus.
 * Setters change the record and notify the backend, and where the program should hear of it they
 * send a message; text goes wholly through messages. Since a handler can destroy any window,
 * ShowWindow and SetFocus look handles up again or pass them to functions that do. Focus and
 * activation live in the layer, shared by all windows.
 */
#include <algorithm>
#include <cstring>

#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

bool IsChildStyle(const WindowObject& w) { return (w.style & WS_CHILD) != 0; }

bool Contains(HWND ancestor, HWND window) {
  // Climbs only through child links, so an owned window does not count as inside its owner.
  for (WindowObject* w = Find(window); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
    if (w == ancestor) return true;
  }
  return false;
}

// A program started as an icon was asked once, as it started, whether its
// icon may open; programs ignore that first request, so the layer makes it
// where the old system did. The answer changes nothing.
void AskToOpenAtStart(HWND window) { SendMessage(window, WM_QUERYOPEN, 0, 0); }

}  // namespace

BOOL IsWindow(HWND window) { return Find(window) != nullptr; }

// True only if the window and each parent above it carry WS_VISIBLE; a hidden parent hides its
// children without changing their own bit.
BOOL IsWindowVisible(HWND window) {
  WindowObject* w = Find(window);
  if (!w) return FALSE;
  for (; w; w = IsChildStyle(*w) ? Find(w->parent) : nullptr) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
  }
  return TRUE;
}

BOOL IsIconic(HWND window) {
  const WindowObject* w = Find(window);
  return w && !IsChildStyle(*w) && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  const WindowObject* w = Find(window);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  WindowObject* w = Find(window);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Already in the wanted state: for an enabled window wasDisabled is 0, and enabling it compares
  // 1 with 1, so nothing is sent.
  if (bool(enable) == !wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    ForgetFocus(window);
  }
  SendMessage(window, WM_ENABLE, enable ? 1 : 0, 0);
  Backend().WindowEnabled(window, enable != FALSE);
  return wasDisabled;
}

HWND GetParent(HWND window) {
  const WindowObject* w = Find(window);
  if (!w) return nullptr;
  return IsChildStyle(*w) ? w->parent : w->owner;
}

// Sends WM_SHOWWINDOW, changes the style bits, then tells the backend what differs. The result is
// the earlier visibility, not success.
BOOL ShowWindow(HWND window, int command) {
  WindowObject* w = Find(window);
  if (!w) return FALSE;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  const bool topLevel = !IsChildStyle(*w);
  // Children ignore the minimizing commands and are merely shown.
  const bool minimize = topLevel && (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE ||
                                     command == SW_SHOWMINNOACTIVE);
  const bool restore = command == SW_SHOWNORMAL || command == SW_RESTORE ||
                       command == SW_SHOWMAXIMIZED;
  const bool activate = command == SW_SHOW || command == SW_SHOWNORMAL ||
                        command == SW_RESTORE || command == SW_SHOWMINIMIZED ||
                        command == SW_SHOWMAXIMIZED;
  if (show != wasVisible) {
    SendMessage(window, WM_SHOWWINDOW, show ? 1 : 0, 0);
    // The handler may have destroyed the window, and w must not be used then.
    if (!Find(window)) return wasVisible;
  }
  // Read after the message, so that style changes made by its handler are not taken for this
  // call's own.
  const DWORD before = w->style;
  if (minimize) w->style |= WS_MINIMIZE;
  if (restore) w->style &= ~WS_MINIMIZE;
  if (show) {
    w->style |= WS_VISIBLE;
  } else {
    w->style &= ~WS_VISIBLE;
    ForgetFocus(window);
  }
  // The outer rectangle switches between icon and restored place, and the backend learns of it
  // before the window appears.
  if ((before ^ w->style) & WS_MINIMIZE) Backend().WindowMoved(window);
  if ((before ^ w->style) & WS_VISIBLE) Backend().WindowShown(window, show);
  // A repeated show with no change in style causes no repaint.
  if (show && (before ^ w->style)) InvalidateTree(window, true);
  if (show && activate && topLevel) {
    Layer().active = window;
    Restack(window, HWND_TOP);
  }
  ReportClientSize(window);
  if (show && !w->shownBefore) {
    // Set before the question is sent, so a handler that calls ShowWindow does not cause a second
    // one.
    w->shownBefore = true;
    if (topLevel && (w->style & WS_MINIMIZE)) AskToOpenAtStart(window);
  }
  return wasVisible;
}

BOOL SetWindowText(HWND window, const char* text) {
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                       : FALSE;
}

int GetWindowText(HWND window, char* buffer, int size) {
  // A negative size becomes 0, as it would turn into a huge unsigned count in WPARAM.
  return int(SendMessage(window, WM_GETTEXT, WPARAM(std::max(size, 0)),
                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) { return int(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)); }

LONG GetWindowLong(HWND window, int index) {
  const WindowObject* w = Find(window);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return LONG(w->style);
    case GWL_EXSTYLE: return LONG(w->exStyle);
    case GWL_ID: return LONG(w->id);
    default: return 0;
  }
}

LONG SetWindowLong(HWND window, int index, LONG value) {
  WindowObject* w = Find(window);
  if (!w) return 0;
  const LONG old = GetWindowLong(window, index);
  switch (index) {
    case GWL_STYLE:
      // The value replaces the whole style, so callers must keep the bits they do not mean to
      // change.
      w->style = DWORD(value);
      Backend().WindowStyleChanged(window);
      break;
    case GWL_EXSTYLE:
      w->exStyle = DWORD(value);
      Backend().WindowRestacked(window);
      break;
    case GWL_ID:
      w->id = int(value);
      break;
    default:
      return 0;
  }
  return old;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  const WindowObject* w = Find(window);
  return w && index == GWLP_USERDATA ? w->userData : 0;
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  WindowObject* w = Find(window);
  if (!w || index != GWLP_USERDATA) return 0;
  const LONG_PTR old = w->userData;
  w->userData = value;
  return old;
}

HICON SetClassWord(HWND window, int index, HICON icon) {
  const WindowObject* w = Find(window);
  if (!w || index != GCW_HICON) return nullptr;
  const HICON old = w->windowClass->icon;
  w->windowClass->icon = icon;
  // The icon belongs to the class, so every live window that shares it must be told.
  for (const WindowObject* other : Layer().live) {
    if (other->windowClass == w->windowClass) Backend().ClassIconChanged(const_cast<HWND>(other));
  }
  return old;
}

HICON GetClassWord(HWND window, int index) {
  const WindowObject* w = Find(window);
  return w && index == GCW_HICON ? w->windowClass->icon : nullptr;
}

BOOL FlashWindow(HWND window, BOOL) {
  if (Find(window)) Backend().WindowFlashed(window);
  return FALSE;
}

HWND SetFocus(HWND window) {
  WindowLayer& layer = Layer();
  const HWND old = layer.focus;
  // A dead handle leaves the focus alone, while null is accepted and takes the focus away without
  // changing the active window.
  if (window && !Find(window)) return nullptr;
  if (old == window) return old;
  // Set before either message, so a handler that calls GetFocus already sees the new window.
  layer.focus = window;
  if (Find(old)) {
    SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    Backend().ControlStateChanged(old);
  }
  if (window) {
    layer.active = TopLevelOf(window);
    SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    Backend().ControlStateChanged(window);
  }
  return old;
}

HWND GetFocus() { return Layer().focus; }
HWND GetActiveWindow() { return Layer().active; }

// Clears the focus without WM_KILLFOCUS when it lies on the window or on a child inside it; used
// when that window is hidden, disabled or destroyed.
void ForgetFocus(HWND window) {
  if (Contains(window, Layer().focus)) Layer().focus = nullptr;
}
