#include "platform/qt/screen_stacking.h"

#include <QWindow>

#include <cstdint>

#include "platform/qt/x11_connection.h"

namespace {

constexpr std::uint32_t kSourcePager = 2;  // a pager, on the user's behalf

// A request to the window manager about `window`, with up to three values.
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  if (type == XCB_ATOM_NONE) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = type;
  event.data.data32[0] = a;
  event.data.data32[1] = b;
  event.data.data32[2] = c;
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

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
