/*
 * Borrows the xcb connection Qt already holds, resolves atom names over it and posts client
 * messages to the root window; the last two steps need a non-null connection.
 */
#include "platform/qt/x11_connection.h"

#include <QGuiApplication>

#include <cstdint>

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  // Waits for the server's answer. The 0 lets it create a missing atom, and the explicit length
  // means `name` needs no terminator.
  const XReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.data()), nullptr),
      std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type, std::uint32_t a,
                         std::uint32_t b, std::uint32_t c, std::uint32_t d) {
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
  event.data.data32[3] = d;
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  // xcb buffers requests, so without the flush the message could sit unsent until something else
  // flushes the connection.
  xcb_flush(connection);
}
