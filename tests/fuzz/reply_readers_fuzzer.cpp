// ReceiveLine and ReceiveMultiLine, in an order the input chooses, on a
// connection that delivers any bytes in any chunks: no crash, and every reply
// they return has the shape their callers rely on.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "mailcheck/transfer.h"
#include "platform/core/net/winsock.h"
#include "replay_sockets.h"

namespace {

constexpr int kMostReads = 64;

void CheckLine(const char* buffer, int n, int size) {
  FUZZ_CHECK(n <= size);
  if (n <= 0) {
    FUZZ_CHECK(buffer[0] == '\0');
    return;
  }
  FUZZ_CHECK(int(std::strlen(buffer)) == n);
  FUZZ_CHECK(n >= 2 && buffer[n - 2] == '\r' && buffer[n - 1] == '\n');
}

void CheckBlock(const std::string& block) {
  FUZZ_CHECK(block.starts_with("+OK"));
  FUZZ_CHECK(block.ends_with("\r\n.\r\n"));
  FUZZ_CHECK(block.find('\0') == std::string::npos);
  FUZZ_CHECK(block.size() <= kHeaderBlockLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ReplaySockets sockets;
  static bool started = [] {
    WSADATA wsa;
    return WSAStartup(MAKEWORD(1, 1), &wsa) == 0;
  }();
  FUZZ_CHECK(started);
  FuzzedDataProvider input(data, size);
  const std::uint64_t plan = input.ConsumeIntegral<std::uint64_t>();
  const int lineSize = input.ConsumeIntegralInRange<int>(1, kReplyLimit);
  sockets.chunks = ServerChunks(input);
  ForgetReceivedBytes();
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  SOCKADDR_IN server{};
  server.sin_family = AF_INET;
  connect(s, &server, sizeof server);
  int ended = 0;  // reads in a row that found the connection over
  for (int i = 0; i < kMostReads && ended < 2; ++i) {
    if ((plan >> (i % 64)) & 1) {
      char buffer[kReplyLimit + 1];
      int n = ReceiveLine(s, buffer, lineSize);
      CheckLine(buffer, n, lineSize);
      ended = n <= 0 ? ended + 1 : 0;
    } else {
      auto block = ReceiveMultiLine(s);
      if (block) CheckBlock(*block);
      ended = block ? 0 : ended + 1;
    }
  }
  closesocket(s);
  return 0;
}
