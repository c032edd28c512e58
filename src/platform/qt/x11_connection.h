// The X connection under Qt, for the few window-manager requests Qt has no
// call for.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

// A reply of the server, which xcb hands over to be freed.
template <class Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Qt's connection to the X server; null on any other platform.
xcb_connection_t* X11Connection();

// The atom of `name`, XCB_ATOM_NONE when the server gives none.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name);

// A request to the window manager about a mapped `window` (a client message
// to the root window), with up to four values.
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type, std::uint32_t a,
                         std::uint32_t b, std::uint32_t c, std::uint32_t d = 0);
