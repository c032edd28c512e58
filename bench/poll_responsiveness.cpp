// How long the notifier's one thread is held at a time while it polls a large
// mailbox: the new-mail count and the list fill timed alone, then a whole
// poll against the scripted POP3 server on 127.0.0.1 with a message posted
// to another window again and again; each such message waits for the step
// ahead of it, so its longest delay is the longest stretch the notifier
// could not answer.
//
//   bench_poll_responsiveness [MESSAGES]   (100000 by default)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/check_calls.h"
#include "listwnd/list_window.h"
#include "listwnd/place_list_window.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "platform/core/net/winsock.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"
#include "platform/headless/headless.h"
#include "pop3_script_server/pop3_script_server.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kPing = WM_USER + 200;
constexpr int kNewPerPoll = 100;  // messages the measured poll finds new

Clock::time_point pingPosted;
Clock::duration longestDelay{};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string MessageId(int n) { return "<" + std::to_string(n) + ".bench@example.jp>"; }

LRESULT NotifierProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DispatchCheckStep(window, message, wParam)) return 0;
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT PingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kPing) return DefWindowProc(window, message, wParam, lParam);
  longestDelay = std::max(longestDelay, Clock::now() - pingPosted);
  pingPosted = Clock::now();
  PostMessage(window, kPing, 0, 0);
  return 0;
}

HWND MakeWindow(const char* className, WNDPROC proc) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = proc;
  windowClass.lpszClassName = className;
  RegisterClass(&windowClass);
  return CreateWindow(className, className, WS_POPUP, 0, 0, 64, 52, nullptr, nullptr, nullptr, nullptr);
}

// A mailbox of `count` messages whose identities start at `first`.
Pop3Session Mailbox(int count, int first) {
  Pop3Session session = Pop3Session()
                            .Greeting("+OK ready\r\n")
                            .Expect("USER bench\r\n").Reply("+OK\r\n")
                            .Expect("PASS secret\r\n").Reply("+OK\r\n")
                            .Expect("STAT\r\n").Reply("+OK " + std::to_string(count) + " 0\r\n");
  for (int i = 1; i <= count; ++i) {
    const int n = first + i;
    session.Expect("TOP " + std::to_string(i) + " 0\r\n")
        .Reply("+OK\r\nFrom: Sender " + std::to_string(n) + " <s" + std::to_string(n) +
               "@example.jp>\r\nSubject: message " + std::to_string(n) + "\r\nMessage-Id: " + MessageId(n) +
               "\r\n\r\n.\r\n");
  }
  return session.Expect("QUIT\r\n").Reply("+OK\r\n");
}

// Runs one poll on the program's loop, pinging the other window throughout.
Clock::duration Poll(HWND notifier, HWND pinged) {
  const MailCheck& check = *CheckOf(notifier);
  StartCheck(notifier, TRIGGER_POLL);
  longestDelay = {};
  pingPosted = Clock::now();
  PostMessage(pinged, kPing, 0, 0);
  const Clock::time_point start = Clock::now();
  MSG msg;
  bool started = false;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    DispatchMessage(&msg);
    started = started || msg.message == PM_CONNECT;
    if (started && check.state != STATE_CHECKING) break;
  }
  // The ping queued behind the last step has waited for all of it.
  longestDelay = std::max(longestDelay, Clock::now() - pingPosted);
  return Clock::now() - start;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  HeadlessDesktop desktop(HeadlessDesktop::Clock::Real);
  desktop.Install();
  std::snprintf(ProfilePath, sizeof ProfilePath, "/nonexistent/bench.ini");
  ReadSettings();
  WSADATA data;
  WSAStartup(MAKEWORD(1, 1), &data);
  InstallCheckCalls();
  RegisterListWindowClass(nullptr);
  HWND notifier = MakeWindow("BenchNotifier", NotifierProc);
  HWND pinged = MakeWindow("BenchPinged", PingProc);
  MailCheck check;
  AttachCheck(notifier, &check);
  CreateListWindow(notifier, &check);
  check.host = "127.0.0.1";
  check.user = "bench";
  check.password = "secret";

  // The first poll fills the previous identities; the second finds
  // kNewPerPoll new messages among `count`.
  Pop3ScriptServer server({Mailbox(count, 0), Mailbox(count, kNewPerPoll)});
  Settings.Port = server.Port();
  Poll(notifier, pinged);
  const Clock::duration pollTime = Poll(notifier, pinged);
  const Clock::duration pollStall = longestDelay;
  if (!check.succeeded || check.newMailCount != kNewPerPoll) {
    std::fprintf(stderr, "poll failed: error %d, %d new: %s\n", check.error, check.newMailCount,
                 check.failure.c_str());
    return 1;
  }

  // The count and the fill alone, on tables like those of the poll.
  check.previousIds.emplace();
  check.currentIds.emplace();
  for (int i = 1; i <= count; ++i) {
    check.previousIds->push_back(MessageId(i));
    check.currentIds->push_back(MessageId(i + kNewPerPoll));
  }
  check.messageCount = count;
  Clock::time_point t = Clock::now();
  CountNewMail(&check);
  const Clock::duration countTime = Clock::now() - t;
  check.pendingEntries.emplace();
  for (int i = 0; i < count; ++i) {
    auto entry = std::make_unique<MailEntry>();
    entry->index = i;
    entry->name = "Sender " + std::to_string(i);
    entry->address = "s" + std::to_string(i) + "@example.jp";
    entry->subject = "message " + std::to_string(i);
    check.pendingEntries->push_back(std::move(entry));
  }
  t = Clock::now();
  PlaceListWindow(&check);
  const Clock::duration fillTime = Clock::now() - t;

  std::printf("messages %d\nnew-mail count   %10.1f ms\nlist fill        %10.1f ms\n"
              "whole poll       %10.1f ms\nlongest stall    %10.1f ms\n",
              count, Ms(countTime), Ms(fillTime), Ms(pollTime), Ms(pollStall));
  DestroyWindow(notifier);  // its list window goes before the record
  WSACleanup();
  return 0;
}
