#include "platform/qt/x11_connection.h"

#include <QGuiApplication>

#include <cstdint>

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  const XReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.data()), nullptr),
      std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
