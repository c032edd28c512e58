#include "platform/core/net/socket_posix.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

sockaddr_in ToSockaddr(const Ipv4Address& address, std::uint16_t port) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  std::memcpy(&peer.sin_addr, address.data(), address.size());
  return peer;
}

sockaddr_in6 ToSockaddr(const Ipv6Address& address, std::uint16_t port) {
  sockaddr_in6 peer{};
  peer.sin6_family = AF_INET6;
  peer.sin6_port = htons(port);
  std::memcpy(&peer.sin6_addr, address.data(), address.size());
  return peer;
}

int NewSocket(int family) { return ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

// Waits until the descriptor is ready for the events or the deadline passes.
bool WaitFor(int fd, short events, SocketDeadline deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, int(std::min<long long>(left.count(), INT_MAX)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// Acknowledges what has arrived at once rather than on the delayed-ACK timer,
// before waiting for more: a server that writes one reply in two pieces with
// Nagle's algorithm on holds the second piece until our ACK of the first,
// 40 ms a reply. Asked only before a wait: a reply that came whole is
// acknowledged by the next command, as without it.
void AckAtOnce(int fd) {
#ifdef TCP_QUICKACK
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#else
  (void)fd;
#endif
}

// Non-blocking throughout, so that every wait goes through poll() and ends at
// its deadline, or is left to the caller (the Now operations). The descriptor
// made first is IPv4; a connect to an IPv6 peer takes one of that family.
class PosixStream final : public SocketStream {
 public:
  explicit PosixStream(int fd) : fd_(fd), family_(AF_INET) {}
  ~PosixStream() override { ::close(fd_); }
  PosixStream(const PosixStream&) = delete;
  PosixStream& operator=(const PosixStream&) = delete;

  bool Connect(const Ipv4Address& address, std::uint16_t port, SocketDeadline deadline) override {
    return ConnectTo(address, port, deadline);
  }

  bool ConnectTo(const IpAddress& address, std::uint16_t port, SocketDeadline deadline) override {
    long n = BeginConnect(address, port);
    while (n == kNotYet && WaitFor(fd_, POLLOUT, deadline)) n = ConnectOutcome();
    connecting_ = false;
    return n == 1;
  }

  long ConnectNow(const IpAddress& address, std::uint16_t port, SocketDeadline) override {
    return connecting_ ? ConnectOutcome() : BeginConnect(address, port);
  }

  long Send(const char* bytes, std::size_t count, SocketDeadline deadline) override {
    std::size_t sent = 0;
    while (sent < count) {
      const long n = SendNow(bytes + sent, count - sent);
      if (n == kNotYet) {
        if (!WaitFor(fd_, POLLOUT, deadline)) return -1;
      } else if (n < 0) {
        return -1;
      } else {
        sent += std::size_t(n);
      }
    }
    return long(sent);
  }

  long SendNow(const char* bytes, std::size_t count) override {
    if (count == 0) return 0;
    for (;;) {
      const ssize_t n = ::send(fd_, bytes, count, MSG_NOSIGNAL);
      if (n >= 0) return long(n);
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        waitsToWrite_ = true;  // the send buffer is full
        return kNotYet;
      }
      if (errno != EINTR) return -1;
    }
  }

  long ReceiveNow(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer, size, 0);
      if (n >= 0) return long(n);
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        AckAtOnce(fd_);  // nothing more yet: the caller waits
        waitsToWrite_ = false;
        return kNotYet;
      }
      if (errno != EINTR) return -1;
    }
  }

  int Descriptor() const override { return fd_; }
  bool WaitsToWrite() const override { return waitsToWrite_; }

  long Receive(char* buffer, std::size_t size, SocketDeadline deadline) override {
    for (;;) {
      const long n = ReceiveNow(buffer, size);
      if (n != kNotYet) return n;
      if (!WaitFor(fd_, POLLIN, deadline)) return -1;
    }
  }

 private:
  // Each attempt starts on a fresh descriptor of the peer's family: the one
  // of a failed attempt is left in no defined state.
  long BeginConnect(const IpAddress& address, std::uint16_t port) {
    sockaddr_storage peer{};
    socklen_t length = 0;
    if (const auto* v6 = std::get_if<Ipv6Address>(&address)) {
      const sockaddr_in6 in6 = ToSockaddr(*v6, port);
      std::memcpy(&peer, &in6, length = sizeof in6);
    } else {
      const sockaddr_in in4 = ToSockaddr(std::get<Ipv4Address>(address), port);
      std::memcpy(&peer, &in4, length = sizeof in4);
    }
    if (attempted_ || peer.ss_family != family_) {
      const int fd = NewSocket(peer.ss_family);
      if (fd < 0) return -1;
      ::close(fd_);
      fd_ = fd;
      family_ = peer.ss_family;
    }
    attempted_ = true;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&peer), length) == 0) return 1;
    if (errno != EINPROGRESS && errno != EINTR) return -1;
    connecting_ = true;
    waitsToWrite_ = true;  // writable once the connect has ended
    return kNotYet;
  }

  // A connect under way: kNotYet until it has ended, then its outcome.
  long ConnectOutcome() {
    pollfd entry{fd_, POLLOUT, 0};
    if (::poll(&entry, 1, 0) <= 0) return kNotYet;
    connecting_ = false;
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 1 : -1;
  }

  int fd_;
  int family_;
  bool attempted_ = false;
  bool connecting_ = false;
  bool waitsToWrite_ = false;
};

class PosixApi final : public SocketApi {
 public:
  std::vector<Ipv4Address> LookUpName(const std::string& name) override {
    std::vector<Ipv4Address> addresses;
    for (const IpAddress& address : LookUpHost(name)) {
      if (const auto* v4 = std::get_if<Ipv4Address>(&address)) addresses.push_back(*v4);
    }
    return addresses;
  }

  std::vector<IpAddress> LookUpHost(const std::string& name) override {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::vector<IpAddress> addresses;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
      IpAddress address;
      if (entry->ai_family == AF_INET) {
        Ipv4Address v4;
        std::memcpy(v4.data(), &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr, v4.size());
        address = v4;
      } else if (entry->ai_family == AF_INET6) {
        Ipv6Address v6;
        std::memcpy(v6.data(), &reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr, v6.size());
        address = v6;
      } else {
        continue;
      }
      if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    return addresses;
  }

  std::optional<std::string> LookUpAddress(const Ipv4Address& address) override {
    const sockaddr_in peer = ToSockaddr(address, 0);
    char name[NI_MAXHOST];
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&peer), sizeof peer, name, sizeof name, nullptr, 0,
                      NI_NAMEREQD) != 0) {
      return std::nullopt;
    }
    return std::string(name);
  }

  std::unique_ptr<SocketStream> OpenStream() override {
    const int fd = NewSocket(AF_INET);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixStream>(fd);
  }
};

}  // namespace

SocketApi& PosixSocketApi() {
  static PosixApi api;
  return api;
}

std::optional<Ipv4Address> ParseIpv4Address(const char* text) {
  in_addr parsed{};
  if (!text || ::inet_pton(AF_INET, text, &parsed) != 1) return std::nullopt;
  Ipv4Address address;
  std::memcpy(address.data(), &parsed, address.size());
  return address;
}

std::optional<Ipv6Address> ParseIpv6Address(const char* text) {
  in6_addr parsed{};
  if (!text || ::inet_pton(AF_INET6, text, &parsed) != 1) return std::nullopt;
  Ipv6Address address;
  std::memcpy(address.data(), &parsed, address.size());
  return address;
}

std::optional<Ipv4Address> ParseDottedAddress(const char* text) {
  in_addr parsed{};
  if (!text || ::inet_aton(text, &parsed) == 0) return std::nullopt;
  Ipv4Address address;
  std::memcpy(address.data(), &parsed, address.size());
  return address;
}
