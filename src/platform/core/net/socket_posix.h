// The default socket interface: POSIX sockets, IPv4, time-outs by poll().
#pragma once

#include "platform/core/net/socket_api.h"

SocketApi& PosixSocketApi();

// Reads an IPv4 address in the dotted forms the C library accepts.
std::optional<Ipv4Address> ParseDottedAddress(const char* text);
