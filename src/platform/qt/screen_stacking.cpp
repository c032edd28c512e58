#include "platform/qt/screen_stacking.h"

#include <QWindow>

#include <cstdint>

#include "platform/qt/x11_connection.h"

namespace {

constexpr std::uint32_t kSourcePager = 2;  // a pager, on the user's behalf

// _NET_RESTACK_WINDOW: no sibling, Above.
void RequestRestack(xcb_connection_t* connection, xcb_window_t window) {
  static const xcb_atom_t restack = InternAtom(connection, "_NET_RESTACK_WINDOW");
  SendToWindowManager(connection, window, restack, kSourcePager, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE);
}

// _NET_ACTIVE_WINDOW: now, no window of ours named as the active one.
void RequestActivation(xcb_connection_t* connection, xcb_window_t window) {
  static const xcb_atom_t active = InternAtom(connection, "_NET_ACTIVE_WINDOW");
  SendToWindowManager(connection, window, active, kSourcePager, XCB_CURRENT_TIME, XCB_WINDOW_NONE);
}

}  // namespace

void RaiseOnScreen(QWidget* window) {
  window->raise();  // without a window manager, the X server does it
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window->windowHandle()) return;
  RequestRestack(connection, xcb_window_t(window->windowHandle()->winId()));
}

void ActivateOnScreen(QWidget* window) {
  window->raise();
  window->activateWindow();  // without a window manager, Qt sets the focus itself
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window->windowHandle()) return;
  RequestActivation(connection, xcb_window_t(window->windowHandle()->winId()));
}
