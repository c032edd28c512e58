// The socket operations the mail check calls, under their WinSock 1.1 names.
//
// Module code includes this header and never the system socket headers
// (<sys/socket.h>, <netinet/in.h>, <netdb.h>, <arpa/inet.h>): the names here
// would clash with theirs. Only socket_posix.cpp talks to the system.
//
// Time-outs: every connect gives up after SocketTimeout seconds. A socket's
// reply deadline is set to now + SocketTimeout when it connects and again at
// every send; all recv calls until the next send share it, so the Timeout
// bounds one whole reply however many receives it takes. A connect or recv
// that runs out of time fails as a refused connection or a receive error does
// (SOCKET_ERROR).
#pragma once

#include <bit>
#include <functional>
#include <memory>

#include "platform/core/net/socket_api.h"
#include "platform/core/types.h"

using SOCKET = UINT;  // a number of this layer, not a file descriptor
constexpr SOCKET INVALID_SOCKET = ~SOCKET(0);
constexpr int SOCKET_ERROR = -1;

constexpr int AF_INET = 2;
constexpr int AF_INET6 = 23;
constexpr int SOCK_STREAM = 1;
constexpr DWORD INADDR_NONE = 0xFFFFFFFF;
constexpr int WSAVERNOTSUPPORTED = 10092;

constexpr WORD MAKEWORD(BYTE low, BYTE high) { return WORD(low | (WORD(high) << 8)); }

struct WSADATA {
  WORD wVersion = 0;
  WORD wHighVersion = 0;
  char szDescription[257] = {};
  char szSystemStatus[129] = {};
};

struct IN_ADDR {
  DWORD s_addr;  // network order, as the bytes lie in memory
};

struct SOCKADDR_IN {
  short sin_family;
  WORD sin_port;  // network order
  IN_ADDR sin_addr;
  char sin_zero[8];
};
static_assert(sizeof(SOCKADDR_IN) == 16);

struct IN6_ADDR {
  BYTE s6_addr[16];  // network order
};

// An IPv6 peer; an IPv4 peer is written IPv4-mapped (::ffff:a.b.c.d), so
// that one address form serves both families.
struct SOCKADDR_IN6 {
  short sin6_family;  // AF_INET6
  WORD sin6_port;     // network order
  DWORD sin6_flowinfo;
  IN6_ADDR sin6_addr;
  DWORD sin6_scope_id;
};
static_assert(sizeof(SOCKADDR_IN6) == 28);

struct HOSTENT {
  char* h_name;
  char** h_aliases;      // empty list
  short h_addrtype;      // AF_INET
  short h_length;        // 4
  char** h_addr_list;    // addresses in network order, ended by null
};

// 0 for version 1.1 or later; WSAVERNOTSUPPORTED otherwise.
int WSAStartup(WORD version, WSADATA* data);
// Closes every socket still open.
int WSACleanup();

// Entries live in storage of the layer until the next look-up; null when the
// host is unknown (for gethostbyaddr: when the address has no reverse name).
HOSTENT* gethostbyname(const char* name);
HOSTENT* gethostbyaddr(const char* address, int length, int type);
DWORD inet_addr(const char* text);  // INADDR_NONE when not an address

constexpr WORD htons(WORD value) {
  if constexpr (std::endian::native == std::endian::big) return value;
  return WORD((value >> 8) | (value << 8));
}

// AF_INET or AF_INET6, SOCK_STREAM and protocol 0 only; INVALID_SOCKET
// otherwise. Either kind of socket connects to either kind of address.
SOCKET socket(int family, int type, int protocol);
int connect(SOCKET s, const SOCKADDR_IN* address, int length);
int connect(SOCKET s, const SOCKADDR_IN6* address, int length);
// The flags are not used: none of the WinSock flags is needed here.
int send(SOCKET s, const char* bytes, int count, int flags);
int recv(SOCKET s, char* buffer, int size, int flags);
int closesocket(SOCKET s);

// For a caller that waits in its message loop instead of in connect, send
// and recv. Each call returns SOCKET_NOT_YET at once when it cannot go on
// and the socket's reply deadline has not passed (after it, SOCKET_ERROR as
// the waiting call). PostWhenReady then makes the loop post `message`
// (parameters 0) to `window` once the socket is ready for what the call
// waits for or its reply deadline passes; once, and not after closesocket.
constexpr int SOCKET_NOT_YET = -2;
// recv without waiting.
int ReceiveWithoutWaiting(SOCKET s, char* buffer, int size);
// Whether bytes have come in since the socket last sent. A reply that has
// none yet right after its command is seldom there, and what went out
// acknowledged all that had come, so its first receive may wait for the
// socket; one after earlier bytes may find the rest there, or the peer
// waiting for our acknowledgement, which the receive that finds nothing
// gives.
bool ReceivedSinceSend(SOCKET s);
// connect without waiting: the first call starts it and gives it a whole
// time-out; the next ones, with the same address, see how it goes. 0 once
// connected.
int ConnectWithoutWaiting(SOCKET s, const SOCKADDR_IN6* address, int length);
// The bytes the socket takes now, at least one (count 0: 0). Unlike send it
// leaves the reply deadline alone: the caller gives the command its time-out
// with RestartReplyTimeout before the first part.
int SendWithoutWaiting(SOCKET s, const char* bytes, int count);
// The socket stream's own exchange before any data (the TLS handshake of
// StartTls), within the reply deadline: 0 once done.
int HandshakeWithoutWaiting(SOCKET s);
void PostWhenReady(SOCKET s, HWND window, UINT message);

// Seconds that a connect or one reply may take; the app sets the profile's
// [Network] Timeout here. Values below 1 count as 1; 60 until set.
void SetSocketTimeout(int seconds);
int SocketTimeout();

// Gives the socket's next reply a whole time-out from now, as a send does: a
// pipelined reply that follows a complete one, with no send between them.
void RestartReplyTimeout(SOCKET s);

// Brings the socket's reply deadline forward to at most `seconds` from now.
void LimitReplyTimeout(SOCKET s, int seconds);
// True once the socket's reply deadline has passed: a recv that failed then
// ran out of time.
bool ReplyTimeoutPassed(SOCKET s);

// Replaces the stream of an open socket by the one the function builds around
// it, so that send and recv go through the wrapper (TLS) from then on. False
// for a socket that is not open, and when the wrapper gives no stream (a
// failed handshake): send and recv on the socket then fail until it is closed.
using StreamWrapper = std::function<std::unique_ptr<SocketStream>(std::unique_ptr<SocketStream>)>;
bool WrapSocketStream(SOCKET s, const StreamWrapper& wrap);
