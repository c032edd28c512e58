/*
 * Offers Winsock-style calls over the streams of the current socket interface. A table maps each
 * socket number to its stream and one reply deadline; send and connect set that deadline, and
 * receiving runs against it without extending it. A caller in a message loop uses the
 * WithoutWaiting functions instead: on SOCKET_NOT_YET it calls PostWhenReady and repeats the step
 * when the message arrives. WrapSocketStream swaps the stream under a number, so the same calls
 * can then carry TLS.
 */
#include "platform/core/net/winsock.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/net/host_lookup.h"
#include "platform/core/net/socket_posix.h"
#include "platform/core/window/descriptor_watch.h"
#include "platform/core/window/messages.h"

namespace {

using Clock = std::chrono::steady_clock;

struct OpenSocket {
  std::unique_ptr<SocketStream> stream;
  // A single limit for the whole reply: with 60 seconds and a first piece after 50, the rest has
  // 10 left.
  SocketDeadline replyDeadline;
  DescriptorWatchId watch = 0;  // PostWhenReady's, 0 for none
  bool connecting = false;      // ConnectWithoutWaiting's connect is under way
  // Cleared by a send and set by the first bytes that arrive after it; an end or error leaves it
  // as it was.
  bool receivedSinceSend = false;
};

// An entry that goes takes its watch along.
void Forget(std::map<SOCKET, OpenSocket>::iterator entry) {
  CancelDescriptorWatch(entry->second.watch);
}

std::map<SOCKET, OpenSocket>& Sockets() {
  static std::map<SOCKET, OpenSocket> sockets;
  return sockets;
}

std::chrono::seconds timeout{60};

SocketDeadline FromNow() { return Clock::now() + timeout; }

// An open socket with a stream; a wrapper that gave none leaves the socket
// open (for closesocket) but unusable.
OpenSocket* Find(SOCKET s) {
  const auto found = Sockets().find(s);
  return found == Sockets().end() || !found->second.stream ? nullptr : &found->second;
}

// The lowest free number from 1, as descriptors are handed out.
SOCKET FreeNumber() {
  SOCKET number = 1;
  for (const auto& [used, entry] : Sockets()) {
    // The map is in ascending order, so the first mismatch is a gap: with 1, 2 and 4 in use the
    // result is 3.
    if (used != number) break;
    ++number;
  }
  return number;
}

// The storage a host entry points into, valid until the next look-up.
struct HostEntryStorage {
  std::string name;
  std::vector<Ipv4Address> addresses;
  std::vector<char*> addressList;
  char* noAliases[1] = {nullptr};
  HOSTENT entry{};
};

HOSTENT* FillHostEntry(std::string name, std::vector<Ipv4Address> addresses) {
  static HostEntryStorage storage;
  storage.name = std::move(name);
  storage.addresses = std::move(addresses);
  storage.addressList.clear();
  // The pointers are taken only after the addresses have reached their final place; two addresses
  // give three entries, the last null.
  for (Ipv4Address& address : storage.addresses) {
    storage.addressList.push_back(reinterpret_cast<char*>(address.data()));
  }
  storage.addressList.push_back(nullptr);
  storage.entry = HOSTENT{storage.name.data(), storage.noAliases, AF_INET, short(sizeof(Ipv4Address)),
                          storage.addressList.data()};
  return &storage.entry;
}

// The port in network order, as the socket address holds it.
int ConnectStream(SOCKET s, const IpAddress& peer, WORD networkPort) {
  OpenSocket* open = Find(s);
  if (!open) return SOCKET_ERROR;
  // Swapping is its own inverse, so htons serves here as ntohs: port 110, held as 0x6E00 on a
  // little-endian machine, becomes 0x006E.
  const WORD port = htons(networkPort);  // back to host order
  if (!open->stream->ConnectTo(peer, port, FromNow())) return SOCKET_ERROR;
  // However long the connect took, the server's first reply gets the full time-out.
  open->replyDeadline = FromNow();
  return 0;
}

}  // namespace

int WSAStartup(WORD version, WSADATA* data) {
  const BYTE major = BYTE(version & 0xFF);
  const BYTE minor = BYTE(version >> 8);
  // The low byte is the major version: 0x0101 asks for 1.1 and passes, 0x0001 asks for 1.0 and is
  // refused. Higher requests pass too and are answered with 1.1.
  if (major < 1 || (major == 1 && minor < 1)) return WSAVERNOTSUPPORTED;
  if (data) {
    *data = WSADATA{};
    data->wVersion = data->wHighVersion = MAKEWORD(1, 1);
    std::strcpy(data->szDescription, "POSIX stream sockets");
    std::strcpy(data->szSystemStatus, "Running");
  }
  return 0;
}

int WSACleanup() {
  for (auto entry = Sockets().begin(); entry != Sockets().end(); ++entry) Forget(entry);
  Sockets().clear();
  return 0;
}

HOSTENT* gethostbyname(const char* name) {
  if (!name) return nullptr;
  std::vector<Ipv4Address> addresses = CurrentSocketApi().LookUpName(name);
  if (addresses.empty()) return nullptr;
  return FillHostEntry(name, std::move(addresses));
}

HOSTENT* gethostbyaddr(const char* address, int length, int type) {
  if (!address || length != int(sizeof(Ipv4Address)) || type != AF_INET) return nullptr;
  Ipv4Address asked;
  std::memcpy(asked.data(), address, asked.size());
  std::optional<std::string> name = CurrentSocketApi().LookUpAddress(asked);
  if (!name) return nullptr;
  return FillHostEntry(std::move(*name), {asked});
}

DWORD inet_addr(const char* text) {
  const std::optional<Ipv4Address> address = ParseDottedAddress(text);
  if (!address) return INADDR_NONE;
  DWORD value;
  // The bytes are copied unchanged, so the value is in network order, as a socket address holds
  // it.
  std::memcpy(&value, address->data(), sizeof value);
  return value;
}

SOCKET socket(int family, int type, int protocol) {
  if ((family != AF_INET && family != AF_INET6) || type != SOCK_STREAM || protocol != 0) return INVALID_SOCKET;
  std::unique_ptr<SocketStream> stream = CurrentSocketApi().OpenStream();
  if (!stream) return INVALID_SOCKET;
  const SOCKET number = FreeNumber();
  if (number == INVALID_SOCKET) return INVALID_SOCKET;
  Sockets()[number] = OpenSocket{std::move(stream), SocketDeadline{}};
  return number;
}

int connect(SOCKET s, const SOCKADDR_IN* address, int length) {
  if (!address || length < int(sizeof(SOCKADDR_IN)) || address->sin_family != AF_INET) return SOCKET_ERROR;
  Ipv4Address peer;
  std::memcpy(peer.data(), &address->sin_addr, peer.size());
  return ConnectStream(s, peer, address->sin_port);
}

int connect(SOCKET s, const SOCKADDR_IN6* address, int length) {
  if (!address || length < int(sizeof(SOCKADDR_IN6)) || address->sin6_family != AF_INET6) return SOCKET_ERROR;
  return ConnectStream(s, FromIn6Addr(address->sin6_addr), address->sin6_port);
}

int send(SOCKET s, const char* bytes, int count, int /*flags*/) {
  OpenSocket* open = Find(s);
  if (!open || !bytes || count < 0) return SOCKET_ERROR;
  // The time for the reply starts before the bytes go out, so a slow send uses up part of it.
  open->replyDeadline = FromNow();
  open->receivedSinceSend = false;
  return int(open->stream->Send(bytes, std::size_t(count), open->replyDeadline));
}

int recv(SOCKET s, char* buffer, int size, int /*flags*/) {
  OpenSocket* open = Find(s);
  if (!open || !buffer || size < 0) return SOCKET_ERROR;
  const long n = open->stream->Receive(buffer, std::size_t(size), open->replyDeadline);
  open->receivedSinceSend = open->receivedSinceSend || n > 0;
  return int(n);
}

int closesocket(SOCKET s) {
  const auto entry = Sockets().find(s);
  if (entry == Sockets().end()) return SOCKET_ERROR;
  Forget(entry);
  Sockets().erase(entry);
  return 0;
}

int ReceiveWithoutWaiting(SOCKET s, char* buffer, int size) {
  OpenSocket* open = Find(s);
  if (!open || !buffer || size < 0) return SOCKET_ERROR;
  const long n = open->stream->ReceiveNow(buffer, std::size_t(size));
  open->receivedSinceSend = open->receivedSinceSend || n > 0;
  if (n != SocketStream::kNotYet) return int(n);
  // The clock counts only when nothing has arrived: bytes that are there are delivered even after
  // the deadline.
  return Clock::now() >= open->replyDeadline ? SOCKET_ERROR : SOCKET_NOT_YET;
}

bool ReceivedSinceSend(SOCKET s) {
  const OpenSocket* open = Find(s);
  return open && open->receivedSinceSend;
}

int ConnectWithoutWaiting(SOCKET s, const SOCKADDR_IN6* address, int length) {
  OpenSocket* open = Find(s);
  if (!open || !address || length < int(sizeof(SOCKADDR_IN6)) || address->sin6_family != AF_INET6) {
    return SOCKET_ERROR;
  }
  // Set only when an attempt starts, or each repeated step would push the deadline further out.
  if (!open->connecting) open->replyDeadline = FromNow();
  open->connecting = true;
  const long n = open->stream->ConnectNow(FromIn6Addr(address->sin6_addr), htons(address->sin6_port),
                                          open->replyDeadline);
  if (n == SocketStream::kNotYet && Clock::now() < open->replyDeadline) return SOCKET_NOT_YET;
  open->connecting = false;
  if (n != 1) return SOCKET_ERROR;
  open->replyDeadline = FromNow();
  return 0;
}

int SendWithoutWaiting(SOCKET s, const char* bytes, int count) {
  OpenSocket* open = Find(s);
  if (!open || !bytes || count < 0) return SOCKET_ERROR;
  // The stream may take only part, and the caller sends the rest. Unlike send, this leaves the
  // deadline alone.
  const long n = open->stream->SendNow(bytes, std::size_t(count));
  if (n > 0) open->receivedSinceSend = false;
  if (n != SocketStream::kNotYet) return int(n);
  return Clock::now() >= open->replyDeadline ? SOCKET_ERROR : SOCKET_NOT_YET;
}

int HandshakeWithoutWaiting(SOCKET s) {
  OpenSocket* open = Find(s);
  if (!open) return SOCKET_ERROR;
  const long n = open->stream->HandshakeNow(open->replyDeadline);
  if (n == SocketStream::kNotYet) return SOCKET_NOT_YET;
  return n == 1 ? 0 : SOCKET_ERROR;
}

void PostWhenReady(SOCKET s, HWND window, UINT message) {
  OpenSocket* open = Find(s);
  if (!open) {
    PostMessage(window, message, 0, 0);  // the step finds the socket gone
    return;
  }
  // A socket has at most one watch, so a repeated request replaces the earlier one instead of
  // adding to it.
  CancelDescriptorWatch(open->watch);
  // The direction is the one the last unfinished call left behind, so this belongs right after
  // that call.
  open->watch = WatchDescriptor({open->stream->Descriptor(), open->stream->WaitsToWrite()}, open->replyDeadline,
                                [window, message] { PostMessage(window, message, 0, 0); });
}

void RestartReplyTimeout(SOCKET s) {
  if (OpenSocket* open = Find(s)) open->replyDeadline = FromNow();
}

void LimitReplyTimeout(SOCKET s, int seconds) {
  // This can only shorten the wait: with 40 seconds left a limit of 5 gives 5, with 3 left it
  // stays 3.
  if (OpenSocket* open = Find(s)) open->replyDeadline = std::min(open->replyDeadline, Clock::now() + std::chrono::seconds(seconds));
}

bool ReplyTimeoutPassed(SOCKET s) {
  const OpenSocket* open = Find(s);
  return open && Clock::now() >= open->replyDeadline;
}

// Zero or a negative number becomes one second; deadlines already set keep their value.
void SetSocketTimeout(int seconds) { timeout = std::chrono::seconds(std::max(seconds, 1)); }

int SocketTimeout() { return int(timeout.count()); }

bool WrapSocketStream(SOCKET s, const StreamWrapper& wrap) {
  OpenSocket* open = Find(s);
  if (!open) return false;
  // Number, deadline and watch stay as they are, so a TLS handshake begins with whatever time the
  // reply deadline has left.
  open->stream = wrap(std::move(open->stream));
  return open->stream != nullptr;
}
