/*
 * Keeps the socket interface in force and supplies the defaults that let a stream or an interface
 * implement little more than the waiting IPv4 operations. The calls without waiting fall through
 * to their waiting counterparts.
 */
#include "platform/core/net/socket_api.h"

#include "platform/core/net/socket_posix.h"

namespace {
SocketApi* replacement = nullptr;
}

bool SocketStream::ConnectTo(const IpAddress& address, std::uint16_t port, SocketDeadline deadline) {
  // An IPv6 address gives null here and so fails without an attempt to connect.
  const auto* v4 = std::get_if<Ipv4Address>(&address);
  return v4 && Connect(*v4, port, deadline);
}

long SocketStream::ReceiveNow(char* buffer, std::size_t size) {
  // The caller gives no deadline, so the waiting operation gets one that sets no limit.
  return Receive(buffer, size, SocketDeadline::max());
}

long SocketStream::ConnectNow(const IpAddress& address, std::uint16_t port, SocketDeadline deadline) {
  return ConnectTo(address, port, deadline) ? 1 : -1;
}

long SocketStream::SendNow(const char* bytes, std::size_t count) { return Send(bytes, count, SocketDeadline::max()); }

long SocketStream::HandshakeNow(SocketDeadline) { return 1; }

std::vector<IpAddress> SocketApi::LookUpHost(const std::string& name) {
  const std::vector<Ipv4Address> found = LookUpName(name);
  return {found.begin(), found.end()};
}

void SetSocketApi(SocketApi* api) { replacement = api; }

SocketApi& CurrentSocketApi() { return replacement ? *replacement : PosixSocketApi(); }
