/*
 * Keeps a window's pending repaint as a rectangle and flags on its WindowObject. Invalidating
 * grows the rectangle, sets the flags and asks the backend to repaint; UpdateWindow or
 * TakePaintMessage later turns needsPaint into one WM_PAINT. BeginPaint, meant to be called while
 * that message is handled, takes and clears the rectangle and sends WM_ERASEBKGND if an erase is
 * owed. EndPaint closes the device context that BeginPaint opened.
 */
#include <algorithm>

#include "platform/core/gdi/device_context.h"
#include "platform/core/gdi/paint.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

RECT Union(const RECT& a, const RECT& b) {
  // An empty first rectangle is skipped; otherwise its zeros would stretch the result to the
  // origin.
  if (a.right <= a.left || a.bottom <= a.top) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void Invalidate(WindowObject& w, const RECT* rect, bool erase) {
  RECT client{};
  GetClientRect(&w, &client);
  // The old rectangle counts only while a paint is pending; once WM_PAINT has gone out, the next
  // invalidation starts afresh.
  w.update = Union(w.needsPaint ? w.update : RECT{}, rect ? *rect : client);
  w.needsPaint = true;
  w.needsErase = w.needsErase || erase;
  Backend().RepaintRequested(&w);
}

// The first window, parents before their children, that waits for WM_PAINT.
HWND FirstToPaint(const std::vector<HWND>& windows) {
  for (HWND window : windows) {
    if (!IsWindowVisible(window) || IsIconic(window)) continue;
    if (window->needsPaint) return window;
    if (HWND child = FirstToPaint(window->children)) return child;
  }
  return nullptr;
}

}  // namespace

void InvalidateTree(HWND window, bool erase) {
  WindowObject* w = Find(window);
  if (!w) return;
  Invalidate(*w, nullptr, erase);
  if (w->style & WS_CLIPCHILDREN) return;
  for (HWND child : w->children) InvalidateTree(child, erase);
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  WindowObject* w = Find(window);
  if (!w) return FALSE;
  Invalidate(*w, rect, erase != FALSE);
  if (!(w->style & WS_CLIPCHILDREN)) {
    // Children are marked whole, even when rect covers a small part of the parent.
    for (HWND child : w->children) InvalidateTree(child, erase != FALSE);
  }
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
  WindowObject* w = Find(window);
  if (!w) return FALSE;
  w->needsPaint = false;
  w->update = {};
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  WindowObject* w = Find(window);
  if (!w) return FALSE;
  if (w->needsPaint && IsWindowVisible(window)) {
    // Cleared before sending, so an invalidation the procedure makes after BeginPaint stays
    // pending.
    w->needsPaint = false;
    SendMessage(window, WM_PAINT, 0, 0);
  }
  return TRUE;
}

bool TakePaintMessage(MSG* msg) {
  HWND window = FirstToPaint(Layer().zOrder);
  if (!window) return false;
  window->needsPaint = false;  // a procedure that paints nothing is not asked again
  *msg = MSG{};
  msg->hwnd = window;
  msg->message = WM_PAINT;
  msg->time = GetTickCount();
  return true;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  WindowObject* w = Find(window);
  if (!w || !paint) return nullptr;
  paint->hdc = OpenDeviceContext(window);
  RECT client{};
  GetClientRect(window, &client);
  const RECT update = w->update;
  // An empty rectangle, as when nothing was invalidated, means the whole client area.
  paint->rcPaint = update.right > update.left && update.bottom > update.top ? update : client;
  w->needsPaint = false;
  w->update = {};
  paint->fErase = FALSE;
  if (w->needsErase) {
    // Cleared first, so an erase requested while WM_ERASEBKGND is handled stays for the next
    // BeginPaint.
    w->needsErase = false;
    paint->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0)
                        ? FALSE
                        : TRUE;
  }
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint) CloseDeviceContext(paint->hdc);
  return TRUE;
}

HDC GetDC(HWND window) {
  if (!window || window == GetDesktopWindow()) return OpenDeviceContext(nullptr);
  return Find(window) ? OpenDeviceContext(window) : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
  CloseDeviceContext(dc);
  return 1;
}
