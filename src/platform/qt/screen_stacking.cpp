#include "platform/qt/screen_stacking.h"

#include <QWindow>

#include "platform/qt/x11_connection.h"

namespace {

// _NET_RESTACK_WINDOW: source 2 (a pager, on the user's behalf), no sibling, Above.
void RequestRestack(xcb_connection_t* connection, xcb_window_t window) {
  static const xcb_atom_t restack = InternAtom(connection, "_NET_RESTACK_WINDOW");
  if (restack == XCB_ATOM_NONE) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = restack;
  event.data.data32[0] = 2;
  event.data.data32[1] = XCB_WINDOW_NONE;
  event.data.data32[2] = XCB_STACK_MODE_ABOVE;
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

}  // namespace

void RaiseOnScreen(QWidget* window) {
  window->raise();  // without a window manager, the X server does it
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window->windowHandle()) return;
  RequestRestack(connection, xcb_window_t(window->windowHandle()->winId()));
}
