// bench_minimal_pop3_client [--probe] HOST PORT USER PASSWORD: the check's
// conversation (USER, PASS, STAT, one TOP n 0 per message, QUIT) with plain
// blocking sockets, nothing decoded: the limit of that conversation on this
// machine. With --probe it first opens and closes one connection, as the
// check does before its working connection. Prints the message count and the
// header bytes received.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

int server = -1;
std::string pending;  // received, not yet consumed

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "bench_minimal_pop3_client: %s\n", what);
  std::exit(1);
}

void Send(const std::string& line) {
  if (::send(server, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size())) Fail("send failed");
}

// Everything up to and including `end`, received as it comes.
std::string ReceiveUntil(std::string_view end) {
  std::size_t searched = 0;
  for (;;) {
    std::size_t at = pending.find(end, searched);
    if (at != std::string::npos) {
      std::string reply = pending.substr(0, at + end.size());
      pending.erase(0, at + end.size());
      return reply;
    }
    searched = pending.size() >= end.size() ? pending.size() - end.size() + 1 : 0;
    char chunk[65536];
    ssize_t n = ::recv(server, chunk, sizeof chunk, 0);
    if (n <= 0) Fail("connection ended");
    pending.append(chunk, std::size_t(n));
  }
}

std::string Command(const std::string& line) {
  Send(line);
  std::string reply = ReceiveUntil("\r\n");
  if (!reply.starts_with("+OK")) Fail(("negative reply to " + line).c_str());
  return reply;
}

int Connect(const sockaddr_in& address) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) Fail("cannot connect");
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const bool probe = argc > 1 && std::strcmp(argv[1], "--probe") == 0;
  argv += probe;
  argc -= probe;
  if (argc != 5) Fail("usage: [--probe] HOST PORT USER PASSWORD");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(std::atoi(argv[2])));
  if (::inet_pton(AF_INET, argv[1], &address.sin_addr) != 1) Fail("not an IPv4 address");
  if (probe) ::close(Connect(address));
  server = Connect(address);
  if (!ReceiveUntil("\r\n").starts_with("+OK")) Fail("no greeting");
  Command(std::string("USER ") + argv[3] + "\r\n");
  Command(std::string("PASS ") + argv[4] + "\r\n");
  const int count = std::atoi(Command("STAT\r\n").c_str() + 4);
  std::size_t bytes = 0;
  for (int i = 1; i <= count; ++i) {
    Send("TOP " + std::to_string(i) + " 0\r\n");
    std::string block = ReceiveUntil("\r\n.\r\n");
    if (!block.starts_with("+OK")) Fail("negative reply to TOP");
    bytes += block.size();
  }
  Command("QUIT\r\n");
  ::close(server);
  std::printf("%d messages, %zu bytes\n", count, bytes);
  return 0;
}
