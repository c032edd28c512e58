// The socket operations against a scripted interface in place of POSIX.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/net/winsock.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the streams of one test did and what they are to answer. It belongs to the ScriptedApi and
// not to a stream, so a test can still read it after closesocket has destroyed the stream, and
// streams opened one after another add to the same lists.
struct StreamRecord {
  std::vector<Ipv4Address> connectedTo;
  std::vector<std::uint16_t> ports;
  bool refuse = false;
  std::string sent;
  std::deque<std::string> replies;  // one per Receive
  std::vector<SocketDeadline> connectDeadlines, sendDeadlines, receiveDeadlines;
  int destroyed = 0;
};

class ScriptedStream : public SocketStream {
 public:
  explicit ScriptedStream(StreamRecord& record) : record_(record) {}
  // Counting destructions lets a test see when the socket layer lets go of a stream, which its
  // return values alone would not show.
  ~ScriptedStream() override { ++record_.destroyed; }

  bool Connect(const Ipv4Address& address, std::uint16_t port, SocketDeadline deadline) override {
    record_.connectedTo.push_back(address);
    record_.ports.push_back(port);
    record_.connectDeadlines.push_back(deadline);
    return !record_.refuse;
  }
  long Send(const char* bytes, std::size_t count, SocketDeadline deadline) override {
    record_.sent.append(bytes, count);
    record_.sendDeadlines.push_back(deadline);
    return long(count);
  }
  long Receive(char* buffer, std::size_t size, SocketDeadline deadline) override {
    record_.receiveDeadlines.push_back(deadline);
    // A script that has run out answers like a failed receive, so a test must queue one reply for
    // each receive it expects to succeed.
    if (record_.replies.empty()) return -1;
    std::string reply = record_.replies.front();
    // The reply leaves the queue whole, even when the buffer takes just a part of it. A receive of
    // 3 bytes from "+OK\r\n" gives "+OK", and the next receive starts with the next reply.
    record_.replies.pop_front();
    const std::size_t n = std::min(size, reply.size());
    std::memcpy(buffer, reply.data(), n);
    return long(n);
  }

 private:
  StreamRecord& record_;
};

// Stands in for the system's resolver and socket factory. It knows one name and one address, so
// any other look-up takes the not-found path, and every stream it opens reports into the one
// record.
class ScriptedApi : public SocketApi {
 public:
  std::vector<Ipv4Address> LookUpName(const std::string& name) override {
    if (name == "pop.example") return {{10, 0, 0, 1}, {10, 0, 0, 2}};
    return {};
  }
  std::optional<std::string> LookUpAddress(const Ipv4Address& address) override {
    if (address == Ipv4Address{192, 168, 1, 9}) return "box.example";
    return std::nullopt;
  }
  std::unique_ptr<SocketStream> OpenStream() override {
    if (noMoreSockets) return nullptr;
    return std::make_unique<ScriptedStream>(record);
  }

  StreamRecord record;
  bool noMoreSockets = false;
};

// Builds the peer address as connect expects it. The port needs htons, while the address bytes are
// already in network order and are copied as they are.
SOCKADDR_IN Address(Ipv4Address address, WORD port) {
  SOCKADDR_IN peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  std::memcpy(&peer.sin_addr, address.data(), 4);
  return peer;
}

class ScriptedSockets : public ::testing::Test {
 protected:
  void SetUp() override { SetSocketApi(&api); }
  void TearDown() override {
    // Cleanup comes first because it destroys the sockets still open, and their streams write to
    // api.record as they go; the fixture's api is still alive here. The timeout is set again
    // because some tests change it.
    WSACleanup();
    SetSocketApi(nullptr);
    SetSocketTimeout(60);
  }

  SOCKET Connected() {
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    const SOCKADDR_IN peer = Address({10, 0, 0, 1}, 110);
    // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot stand in a
    // function that returns a SOCKET.
    EXPECT_EQ(connect(s, &peer, sizeof peer), 0);
    return s;
  }

  ScriptedApi api;
};

TEST_F(ScriptedSockets, HostEntryListsTheAddressesEndedByNull) {
  const HOSTENT* entry = gethostbyname("pop.example");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->h_addrtype, AF_INET);
  ASSERT_EQ(entry->h_length, 4);
  ASSERT_NE(entry->h_addr_list[0], nullptr);
  ASSERT_NE(entry->h_addr_list[1], nullptr);
  EXPECT_EQ(entry->h_addr_list[2], nullptr);
  EXPECT_EQ(std::memcmp(entry->h_addr_list[1], "\x0a\x00\x00\x02", 4), 0);
  EXPECT_STREQ(entry->h_name, "pop.example");
  EXPECT_EQ(entry->h_aliases[0], nullptr);

  EXPECT_EQ(gethostbyname("unknown.example"), nullptr);
  EXPECT_EQ(gethostbyname(nullptr), nullptr);
}

TEST_F(ScriptedSockets, AddressLookUpNeedsAReverseEntry) {
  const DWORD known = inet_addr("192.168.1.9");
  const HOSTENT* entry = gethostbyaddr(reinterpret_cast<const char*>(&known), 4, AF_INET);
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->h_name, "box.example");
  EXPECT_EQ(std::memcmp(entry->h_addr_list[0], &known, 4), 0);
  EXPECT_EQ(entry->h_addr_list[1], nullptr);

  const DWORD unknown = inet_addr("192.168.1.10");
  EXPECT_EQ(gethostbyaddr(reinterpret_cast<const char*>(&unknown), 4, AF_INET), nullptr);
  // The address is the known one again, so the null comes from the wrong length here and from the
  // wrong family below, not from a failed look-up.
  EXPECT_EQ(gethostbyaddr(reinterpret_cast<const char*>(&known), 3, AF_INET), nullptr);
  EXPECT_EQ(gethostbyaddr(reinterpret_cast<const char*>(&known), 4, 23), nullptr);
}

TEST_F(ScriptedSockets, ConversationGoesThroughTheReplacement) {
  api.record.replies = {"+OK ready\r\n", "+OK\r\n"};
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_NE(s, INVALID_SOCKET);
  const SOCKADDR_IN peer = Address({10, 0, 0, 2}, 110);
  ASSERT_EQ(connect(s, &peer, sizeof peer), 0);
  EXPECT_EQ(api.record.connectedTo.at(0), (Ipv4Address{10, 0, 0, 2}));
  EXPECT_EQ(api.record.ports.at(0), 110);

  char buffer[129];
  // The reply is shorter than the 128 bytes asked for: nine characters plus CR LF make 11, and
  // recv returns without waiting to fill the buffer.
  EXPECT_EQ(recv(s, buffer, 128, 0), 11);
  EXPECT_EQ(std::string(buffer, 11), "+OK ready\r\n");
  EXPECT_EQ(send(s, "USER u\r\n", 8, 0), 8);
  EXPECT_EQ(recv(s, buffer, 3, 0), 3);  // at most the size asked
  EXPECT_EQ(api.record.sent, "USER u\r\n");

  EXPECT_EQ(closesocket(s), 0);
  EXPECT_EQ(api.record.destroyed, 1);
  // Once closed, the number names no socket, so each further call on it fails, a second close
  // included.
  EXPECT_EQ(send(s, "QUIT\r\n", 6, 0), SOCKET_ERROR);
  EXPECT_EQ(recv(s, buffer, 128, 0), SOCKET_ERROR);
  EXPECT_EQ(closesocket(s), SOCKET_ERROR);
}

TEST_F(ScriptedSockets, FailuresComeBackAsTheDocumentedValues) {
  // Each of these three calls changes one argument of the accepted combination AF_INET,
  // SOCK_STREAM, 0: first the type, then the family, then the protocol.
  EXPECT_EQ(socket(AF_INET, 2, 0), INVALID_SOCKET);
  EXPECT_EQ(socket(10, SOCK_STREAM, 0), INVALID_SOCKET);
  EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 17), INVALID_SOCKET);

  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  SOCKADDR_IN peer = Address({10, 0, 0, 1}, 110);
  // The length is too short for the structure, and the next attempt has the right length but a
  // foreign family. Both are turned down before the stream is asked, which is why connectedTo is
  // still empty afterwards.
  EXPECT_EQ(connect(s, &peer, 15), SOCKET_ERROR);
  peer.sin_family = 10;
  EXPECT_EQ(connect(s, &peer, sizeof peer), SOCKET_ERROR);
  EXPECT_TRUE(api.record.connectedTo.empty());

  // With valid arguments the call now reaches the stream, and it is the stream's own refusal that
  // comes back as SOCKET_ERROR.
  api.record.refuse = true;
  peer.sin_family = AF_INET;
  EXPECT_EQ(connect(s, &peer, sizeof peer), SOCKET_ERROR);

  api.noMoreSockets = true;
  EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
}

TEST_F(ScriptedSockets, NumbersAreTheLowestFreeAndCleanupClosesAll) {
  const SOCKET a = socket(AF_INET, SOCK_STREAM, 0);
  const SOCKET b = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_NE(a, b);
  closesocket(a);
  // The number freed by closing the first socket is given out again, although the second is still
  // open.
  EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), a);
  EXPECT_EQ(api.record.destroyed, 1);
  WSACleanup();
  // Three streams were opened in total: one went with closesocket, and cleanup destroys the other
  // two.
  EXPECT_EQ(api.record.destroyed, 3);
  EXPECT_EQ(closesocket(b), SOCKET_ERROR);
}

// The Timeout runs from the connect and from each send; every receive of the
// reply that follows shares that one deadline.
TEST_F(ScriptedSockets, OneDeadlineBoundsAWholeReply) {
  SetSocketTimeout(7);
  // The first two replies form the greeting, the last two the answer to STAT, so each answer takes
  // two receives.
  api.record.replies = {"+OK", " ready\r\n", "+OK\r\n", "+OK 1 2\r\n"};
  // The deadline is computed somewhere between the two clock readings, so it must lie between
  // those readings plus 7 seconds. That holds however slowly the test runs.
  const Clock::time_point before = Clock::now();
  const SOCKET s = Connected();
  const Clock::time_point afterConnect = Clock::now();
  char buffer[128];
  recv(s, buffer, sizeof buffer, 0);
  recv(s, buffer, sizeof buffer, 0);

  const SocketDeadline connectDeadline = api.record.connectDeadlines.at(0);
  EXPECT_GE(connectDeadline, before + 7s);
  EXPECT_LE(connectDeadline, afterConnect + 7s);
  const SocketDeadline greetingDeadline = api.record.receiveDeadlines.at(0);
  EXPECT_GE(greetingDeadline, before + 7s);
  EXPECT_LE(greetingDeadline, afterConnect + 7s);
  // Exact equality shows that a second receive does not start the time again; a server that sends
  // a little at a time cannot stretch the wait.
  EXPECT_EQ(api.record.receiveDeadlines.at(1), greetingDeadline);

  send(s, "STAT\r\n", 6, 0);
  recv(s, buffer, sizeof buffer, 0);
  recv(s, buffer, sizeof buffer, 0);
  const SocketDeadline replyDeadline = api.record.sendDeadlines.at(0);
  // Not strictly greater, because two readings of the clock may give the same value.
  EXPECT_GE(replyDeadline, greetingDeadline);
  EXPECT_EQ(api.record.receiveDeadlines.at(2), replyDeadline);
  EXPECT_EQ(api.record.receiveDeadlines.at(3), replyDeadline);
}

TEST_F(ScriptedSockets, TimeoutBelowOneSecondCountsAsOne) {
  SetSocketTimeout(0);
  const Clock::time_point before = Clock::now();
  Connected();
  const Clock::time_point after = Clock::now();
  EXPECT_GE(api.record.connectDeadlines.at(0), before + 1s);
  EXPECT_LE(api.record.connectDeadlines.at(0), after + 1s);
}

// A wrapper in the manner of TLS: frames what it sends, passes receives on.
class FramingStream : public SocketStream {
 public:
  // Takes ownership of the inner stream, so destroying the wrapper destroys what it wraps.
  explicit FramingStream(std::unique_ptr<SocketStream> inner) : inner_(std::move(inner)) {}
  bool Connect(const Ipv4Address& address, std::uint16_t port, SocketDeadline deadline) override {
    return inner_->Connect(address, port, deadline);
  }
  long Send(const char* bytes, std::size_t count, SocketDeadline deadline) override {
    const std::string framed = "[" + std::string(bytes, count) + "]";
    // Returns the caller's count, not the framed one: for "STAT\r\n" 8 bytes go down but 6 are
    // reported, as the caller of send expects.
    return inner_->Send(framed.data(), framed.size(), deadline) < 0 ? -1 : long(count);
  }
  long Receive(char* buffer, std::size_t size, SocketDeadline deadline) override {
    return inner_->Receive(buffer, size, deadline);
  }

 private:
  std::unique_ptr<SocketStream> inner_;
};

TEST_F(ScriptedSockets, WrappedStreamCarriesTheTraffic) {
  api.record.replies = {"+OK\r\n"};
  const SOCKET s = Connected();
  ASSERT_TRUE(WrapSocketStream(
      s, [](std::unique_ptr<SocketStream> inner) { return std::make_unique<FramingStream>(std::move(inner)); }));
  EXPECT_EQ(send(s, "STAT\r\n", 6, 0), 6);
  EXPECT_EQ(api.record.sent, "[STAT\r\n]");
  char buffer[16];
  EXPECT_EQ(recv(s, buffer, sizeof buffer, 0), 5);
  closesocket(s);
  EXPECT_EQ(api.record.destroyed, 1);  // the wrapper owned the inner stream
}

TEST_F(ScriptedSockets, FailedWrapLeavesAnUnusableSocketToClose) {
  const SOCKET s = Connected();
  // The factory receives the inner stream by value and returns nothing, so the inner stream is
  // gone when it returns. The socket keeps its number but has no stream: sends fail, yet it must
  // still be closed to free the number.
  EXPECT_FALSE(WrapSocketStream(s, [](std::unique_ptr<SocketStream>) { return nullptr; }));
  EXPECT_EQ(send(s, "STAT\r\n", 6, 0), SOCKET_ERROR);
  EXPECT_NE(socket(AF_INET, SOCK_STREAM, 0), s);  // its number stays taken
  EXPECT_EQ(closesocket(s), 0);
  // After the close even a factory that hands the stream straight back fails, since there is no
  // socket left to wrap.
  EXPECT_FALSE(WrapSocketStream(s, [](std::unique_ptr<SocketStream> inner) { return inner; }));
}

TEST(WinsockStartup, AcceptsVersionOneOneAndLater) {
  WSADATA data;
  // The major version is in the low byte and the minor in the high byte, so MAKEWORD(1, 0) below
  // is 0x0001, version 1.0, and is refused. The call in between shows that the data pointer may be
  // null.
  EXPECT_EQ(WSAStartup(0x0101, &data), 0);
  EXPECT_EQ(data.wVersion, 0x0101);
  EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), nullptr), 0);
  EXPECT_EQ(WSAStartup(MAKEWORD(1, 0), &data), WSAVERNOTSUPPORTED);
  EXPECT_EQ(WSACleanup(), 0);
}

}  // namespace
