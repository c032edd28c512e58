// The socket operations over real loopback connections to the scripted POP3
// server: replies in parts, time-outs, refused and broken connections.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/net/winsock.h"
#include "pop3_script_server/pop3_script_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

SOCKET ConnectTo(std::uint16_t port) {
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  SOCKADDR_IN peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = inet_addr("127.0.0.1");
  if (connect(s, &peer, sizeof peer) != 0) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  return s;
}

std::string Receive(SOCKET s, int size = 128) {
  std::string buffer(std::size_t(size), '\0');
  const int n = recv(s, buffer.data(), size, 0);
  return n < 0 ? "<error>" : buffer.substr(0, std::size_t(n));
}

void Send(SOCKET s, const std::string& line) { send(s, line.data(), int(line.size()), 0); }

class SocketLoopback : public ::testing::Test {
 protected:
  void TearDown() override {
    WSACleanup();
    SetSocketTimeout(60);
  }
};

TEST_F(SocketLoopback, ReplyPartsArriveAsTheyAreWritten) {
  Pop3ScriptServer server(Pop3Session()
                              .Greeting("+OK ")
                              .ReplyAfter(200ms, "ready\r\n")
                              .Expect("USER tester\r\n")
                              .Reply("+OK\r\n"));
  const SOCKET s = ConnectTo(server.Port());
  ASSERT_NE(s, INVALID_SOCKET);
  EXPECT_EQ(Receive(s), "+OK ");  // what has arrived, without waiting for the rest
  EXPECT_EQ(Receive(s), "ready\r\n");
  Send(s, "USER tester\r\n");
  EXPECT_EQ(Receive(s, 3), "+OK");  // at most the size asked
  EXPECT_EQ(Receive(s), "\r\n");
  closesocket(s);
  EXPECT_EQ(server.Lines(), std::vector<std::string>{"USER tester\r\n"});
  EXPECT_TRUE(server.Failures().empty());
}

TEST_F(SocketLoopback, SilentServerTimesOutTheReceive) {
  SetSocketTimeout(1);
  Pop3ScriptServer server(Pop3Session().Greeting("").Expect("QUIT\r\n").Reply("+OK\r\n"));
  const SOCKET s = ConnectTo(server.Port());
  ASSERT_NE(s, INVALID_SOCKET);
  const Clock::time_point start = Clock::now();
  char buffer[128];
  EXPECT_EQ(recv(s, buffer, sizeof buffer, 0), SOCKET_ERROR);
  EXPECT_GE(Clock::now() - start, 900ms);
  // The connection still works: the next command starts a new reply.
  Send(s, "QUIT\r\n");
  EXPECT_EQ(Receive(s), "+OK\r\n");
  closesocket(s);
}

// Parts that keep coming, each in time for one receive, still cannot stretch
// one reply beyond the Timeout.
TEST_F(SocketLoopback, TimeoutBoundsTheWholeReply) {
  SetSocketTimeout(1);
  Pop3ScriptServer server(Pop3Session()
                              .Greeting("+OK\r\n")
                              .Expect("TOP 1 0\r\n")
                              .Reply("+OK\r\n")
                              .ReplyAfter(400ms, "From: a@b\r\n")
                              .ReplyAfter(400ms, "Subject: c\r\n")
                              .ReplyAfter(400ms, "\r\n.\r\n"));
  const SOCKET s = ConnectTo(server.Port());
  ASSERT_NE(s, INVALID_SOCKET);
  EXPECT_EQ(Receive(s), "+OK\r\n");
  Send(s, "TOP 1 0\r\n");
  std::string reply;
  for (std::string part = Receive(s); part != "<error>" && !part.empty(); part = Receive(s)) reply += part;
  EXPECT_EQ(reply, "+OK\r\nFrom: a@b\r\nSubject: c\r\n");
  closesocket(s);
}

TEST_F(SocketLoopback, ConnectToAClosedPortFails) {
  std::uint16_t port;
  {
    Pop3ScriptServer gone{Pop3Session()};
    port = gone.Port();
  }
  EXPECT_EQ(ConnectTo(port), INVALID_SOCKET);
}

TEST_F(SocketLoopback, ServerEndingTheConnection) {
  Pop3ScriptServer server({
      Pop3Session().Greeting("+OK ready\r\n").CutAfter(5),
      Pop3Session().Greeting("+OK\r\n").Expect("USER tester\r\n").Reset(),
  });
  SOCKET s = ConnectTo(server.Port());
  EXPECT_EQ(Receive(s), "+OK r");
  EXPECT_EQ(Receive(s), "");  // closed
  closesocket(s);

  s = ConnectTo(server.Port());
  EXPECT_EQ(Receive(s), "+OK\r\n");
  Send(s, "USER tester\r\n");
  EXPECT_EQ(Receive(s), "<error>");  // reset
  closesocket(s);
  EXPECT_EQ(server.SessionsPlayed(), 2);
}

// The probe connect of a mail check sends nothing and leaves the session for
// the connection after it; a line off the script is a failure.
TEST_F(SocketLoopback, ProbeKeepsTheSessionAndMismatchesAreFailures) {
  Pop3ScriptServer server(Pop3Session().Greeting("+OK\r\n").Expect("USER tester\r\n").Reply("+OK\r\n"));
  closesocket(ConnectTo(server.Port()));
  const SOCKET s = ConnectTo(server.Port());
  EXPECT_EQ(Receive(s), "+OK\r\n");
  Send(s, "USER other\r\n");
  EXPECT_EQ(Receive(s), "");  // the server hangs up
  closesocket(s);
  EXPECT_EQ(server.SessionsPlayed(), 1);
  EXPECT_EQ(server.Lines(), std::vector<std::string>{"USER other\r\n"});
  ASSERT_EQ(server.Failures().size(), 1u);
  EXPECT_NE(server.Failures()[0].find("USER other"), std::string::npos);
}

}  // namespace
