// Header blocks from a server: the line cutter and the sender split on any
// block, and the header step chain (PM_RECV_TOP on to QUIT and the end of the
// check) on a connection that delivers the input in chunks. No crash, no leak,
// and every check ends with its connection closed.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_check.h"
#include "kanji/decode_header_value.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/header_lines.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/transfer.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"
#include "platform/headless/headless.h"
#include "replay_sockets.h"

namespace {

constexpr char kWindowClass[] = "HeaderFuzzWindow";

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DispatchCheckStep(window, message, wParam)) return 0;
  return DefWindowProc(window, message, wParam, lParam);
}

struct Desk {
  Desk() {
    desktop.Install();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.lpszClassName = kWindowClass;
    RegisterClass(&windowClass);
    window = CreateWindow(kWindowClass, "ZUPO", WS_OVERLAPPED, 0, 0, 64, 52, nullptr, nullptr, nullptr, nullptr);
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
  }
  HeadlessDesktop desktop;
  ReplaySockets sockets;
  HWND window = nullptr;
};

void CutAndSplit(const std::string& block) {
  std::size_t position = 0;
  while (auto line = NextHeaderLine(block, position)) {
    FUZZ_CHECK(position <= block.size());
    FUZZ_CHECK(line->find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
  }
  HeaderFields fields = ReadHeaderFields(block);
  if (!fields.from) return;
  for (int spoolCode : {kSpoolCodeJis, kSpoolCodeShiftJis, kSpoolCodeEuc}) {
    Sender sender = SplitSender(*fields.from, spoolCode);
    FUZZ_CHECK(sender.name.size() <= fields.from->size() && sender.address.size() <= fields.from->size());
  }
}

// The chain from the first header step with `count` messages claimed.
void RunHeaderSteps(Desk& desk, int count, std::deque<std::string> chunks) {
  MailCheck check;
  AttachCheck(desk.window, &check);
  check.trigger = TRIGGER_POLL;
  check.state = STATE_CHECKING;
  check.messageCount = count;
  check.currentIds.emplace();
  check.pendingEntries.emplace();
  desk.sockets.chunks = std::move(chunks);
  check.serverSocket = socket(AF_INET, SOCK_STREAM, 0);
  SOCKADDR_IN server{};
  server.sin_family = AF_INET;
  server.sin_addr.s_addr = inet_addr("127.0.0.1");
  connect(check.serverSocket, &server, sizeof server);
  PostMessage(desk.window, PM_RECV_TOP, 0, 0);
  desk.desktop.RunUntilIdle();
  FUZZ_CHECK(check.state != STATE_CHECKING);
  FUZZ_CHECK(check.serverSocket == INVALID_SOCKET);
  FUZZ_CHECK(check.topIndex <= count);
  AttachCheck(desk.window, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Desk desk;
  FuzzedDataProvider input(data, size);
  const int count = input.ConsumeIntegralInRange<int>(1, 4);
  std::deque<std::string> chunks = ServerChunks(input);
  std::string stream;
  for (const std::string& chunk : chunks) stream += chunk;
  CutAndSplit(stream);
  RunHeaderSteps(desk, count, std::move(chunks));
  return 0;
}
