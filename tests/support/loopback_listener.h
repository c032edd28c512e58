// A listening TCP socket on 127.0.0.1 at a port the system picks, for the
// test servers.
#pragma once

#include <cstdint>

// The listening descriptor with its port in *port, or -1 when none could be made.
int ListenOnLoopback(int backlog, std::uint16_t* port);
