/*
 * Gives the default answer to messages that a window procedure passes on. Text and font are kept
 * in the WindowObject, while the background brush and icon come from its class. System commands
 * are turned into further messages or ShowWindow calls, so the program's own procedure still gets
 * a say in closing and reopening. An unknown window or an unhandled message yields 0.
 */
#include <algorithm>
#include <cstring>

#include "platform/core/gdi/gdi.h"
#include "platform/core/window/menu.h"
#include "platform/core/gdi/paint.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

bool Inside(const RECT& r, int x, int y) {
  // Right and bottom edges are outside, so adjoining rectangles never both claim a point.
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Which part of the window the screen point (x, y) is on.
LRESULT HitTest(HWND window, int x, int y) {
  const WindowObject* w = Find(window);
  RECT outer{};
  GetWindowRect(window, &outer);
  if (!w || !Inside(outer, x, y)) return HTNOWHERE;
  // A minimized window counts as caption all over, before any client or frame geometry is looked
  // at.
  if (IsIconic(window)) return HTCAPTION;
  const RECT insets = NonClientInsets(*w);
  const POINT origin = ClientOrigin(*w);
  RECT client{};
  GetClientRect(window, &client);
  // The client rectangle starts at 0,0, so its right and bottom are its size and only need the
  // screen origin added.
  const RECT clientOnScreen{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  if (Inside(clientOnScreen, x, y)) return HTCLIENT;
  const DWORD bars = ScrollBarsShown(*w);
  if ((bars & WS_VSCROLL) && x >= clientOnScreen.right && y < clientOnScreen.bottom &&
      y >= clientOnScreen.top) {
    return HTVSCROLL;
  }
  if ((bars & WS_HSCROLL) && y >= clientOnScreen.bottom && x < clientOnScreen.right &&
      x >= clientOnScreen.left) {
    return HTHSCROLL;
  }
  // The smaller side inset is the border width, so something that widens one side only does not
  // widen the border. With a frame of 4 and outer.left at 100, x from 100 to 103 is on the left
  // border.
  const int frame = std::min(insets.left, insets.right);
  const bool left = x < outer.left + frame;
  const bool right = x >= outer.right - frame;
  const bool top = y < outer.top + frame;
  const bool bottom = y >= outer.bottom - frame;
  if (w->style & WS_THICKFRAME) {
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  if (left || right || top || bottom) return HTBORDER;
  return HTCAPTION;  // the caption bar between the frame and the client area
}

LRESULT SystemCommand(HWND window, WPARAM command) {
  // The low four bits are not part of the command: 0xF063 is matched as 0xF060.
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(window, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE:
      ShowWindow(window, SW_MINIMIZE);
      break;
    case SC_RESTORE:
    case SC_MAXIMIZE:
      // Only a minimized window is asked, and a procedure that answers WM_QUERYOPEN with 0 keeps
      // it minimized.
      if (!IsIconic(window) || SendMessage(window, WM_QUERYOPEN, 0, 0)) {
        ShowWindow(window, SW_RESTORE);
      }
      break;
    default:  // moving and sizing are the backend's; the program's own numbers mean nothing here
      break;
  }
  return 0;
}

// What fits the buffer with its NUL, never half of a two-byte character.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (!out || size == 0) return 0;
  // One byte is held back for the NUL: a size of 5 leaves room for at most 4 bytes of text. The
  // size was checked above, so the subtraction cannot wrap.
  const std::size_t count = SjisCutLength(text, std::size_t(size) - 1);
  std::memcpy(out, text.data(), count);
  out[count] = '\0';
  return LRESULT(count);
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = Find(window);
  if (!w) return 0;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_NCHITTEST:
      return HitTest(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_SYSCOMMAND:
      return SystemCommand(window, wParam);
    case WM_QUERYOPEN:
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      // Without a brush nothing is drawn, and 0 tells the sender that the background was not
      // erased.
      if (!w->windowClass->background) return 0;
      RECT client{};
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, w->windowClass->background);
      return 1;
    }
    case WM_QUERYDRAGICON:
      return reinterpret_cast<LRESULT>(w->windowClass->icon);
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      Backend().WindowTextChanged(window);
      return TRUE;
    case WM_GETTEXT:
      return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return LRESULT(w->text.size());
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(w->font);
    default:
      return 0;
  }
}
