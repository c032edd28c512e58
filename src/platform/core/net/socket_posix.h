// The default socket interface: POSIX sockets, IPv4 and IPv6, time-outs by poll().
#pragma once

#include "platform/core/net/socket_api.h"

SocketApi& PosixSocketApi();

// Reads an IPv4 address in the dotted forms the C library accepts.
std::optional<Ipv4Address> ParseDottedAddress(const char* text);

// Reads an IPv4 address of exactly four decimal parts ("192.0.2.1").
std::optional<Ipv4Address> ParseIpv4Address(const char* text);
// Reads an IPv6 address in its text form ("::1", "2001:db8::25").
std::optional<Ipv6Address> ParseIpv6Address(const char* text);
