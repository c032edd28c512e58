// The stream sockets behind the socket operations, reached through one
// replaceable interface: POSIX by default, a scripted one in tests, and a
// stream of one socket can be wrapped (by TLS) without the callers knowing.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using Ipv4Address = std::array<std::uint8_t, 4>;   // in network order
using Ipv6Address = std::array<std::uint8_t, 16>;  // in network order
using IpAddress = std::variant<Ipv4Address, Ipv6Address>;
using SocketDeadline = std::chrono::steady_clock::time_point;

// One TCP connection. Every operation gives up at its deadline and then fails
// like an error of the connection does.
class SocketStream {
 public:
  virtual ~SocketStream() = default;
  // True once connected; false when refused, unreachable or too late.
  virtual bool Connect(const Ipv4Address& address, std::uint16_t port, SocketDeadline deadline) = 0;
  // The same for an address of either family; a stream that knows no IPv6
  // (the default) reaches only IPv4 addresses.
  virtual bool ConnectTo(const IpAddress& address, std::uint16_t port, SocketDeadline deadline);
  // Sends all bytes; their count, or -1.
  virtual long Send(const char* bytes, std::size_t count, SocketDeadline deadline) = 0;
  // Waits for bytes and returns what has arrived, at most size; 0 when the
  // peer has closed the connection; -1 on error or when the deadline passed.
  virtual long Receive(char* buffer, std::size_t size, SocketDeadline deadline) = 0;

  // For a caller that waits in its message loop instead, each operation
  // without waiting: kNotYet when it cannot go on at once. By default the
  // waiting operation (a stream that never keeps its caller waiting).
  static constexpr long kNotYet = -2;
  // As Receive, kNotYet while nothing has arrived.
  virtual long ReceiveNow(char* buffer, std::size_t size);
  // 1 once connected, -1 when refused or unreachable, kNotYet while under
  // way: the first call starts the connect, the next ones (with the same
  // address) see how it goes. `deadline` is for a stream that must wait.
  virtual long ConnectNow(const IpAddress& address, std::uint16_t port, SocketDeadline deadline);
  // The bytes the connection takes now, at least one (count 0: 0); kNotYet
  // when it takes none yet; -1 on error.
  virtual long SendNow(const char* bytes, std::size_t count);
  // The stream's own exchange before any data (a TLS handshake) as far as
  // it goes: 1 once done, kNotYet while it waits for the peer, -1 when it
  // failed or `deadline` has passed. Nothing to do by default.
  virtual long HandshakeNow(SocketDeadline deadline);
  // The descriptor whose readiness ends the wait after kNotYet; -1 for a
  // stream that needs none.
  virtual int Descriptor() const { return -1; }
  // After kNotYet: the stream waits to write rather than to read (a connect
  // under way, a full send buffer, TLS that must send before it reads on).
  virtual bool WaitsToWrite() const { return false; }
};

class SocketApi {
 public:
  virtual ~SocketApi() = default;
  // The IPv4 addresses of a host name in resolver order; empty when not found.
  virtual std::vector<Ipv4Address> LookUpName(const std::string& name) = 0;
  // Every address of a host name, IPv6 and IPv4, in resolver order; empty
  // when not found. By default the IPv4 ones of LookUpName. May be called on
  // a thread of its own.
  virtual std::vector<IpAddress> LookUpHost(const std::string& name);
  // The name registered for an address; none without a reverse entry.
  virtual std::optional<std::string> LookUpAddress(const Ipv4Address& address) = 0;
  // A new unconnected stream, or null when none can be made.
  virtual std::unique_ptr<SocketStream> OpenStream() = 0;
};

// Replaces the interface for the sockets made from now on; null restores the
// POSIX one. The caller keeps ownership and keeps it alive while in use.
void SetSocketApi(SocketApi* api);
SocketApi& CurrentSocketApi();
