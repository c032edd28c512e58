// PM_CONNECT: reset the record, start the password command when one is set,
// else refuse a login that would break the command lines and start the host
// look-up; PM_LOOKUP: wait for the command (its password, then the same
// refusal and the look-up), wait for the look-up's answer, probe the
// addresses, then open the working connection. While the command or the
// look-up runs the window's queue goes on: a timer watches it and posts
// PM_LOOKUP again once it is answered.
//
//   [Network] Auth names no mechanism
//                          -> CHECKERR_PASS,    FinishCheck
//   password command fails, times out or prints nothing
//                          -> CHECKERR_PASSWORD_COMMAND, FinishCheck
//   CR or LF in host, user or password
//                          -> CHECKERR_HOST/USER/PASS, FinishCheck
//   no address found       -> CHECKERR_HOST,    FinishCheck
//   probe socket fails     -> CHECKERR_SOCKET,  FinishCheck
//   working socket fails   -> CHECKERR_SOCKET,  FinishCheck
//   working connect fails  -> CHECKERR_CONNECT, FinishCheck
//   connected              -> PM_RECV_GREETING
//   with TLS from the start, its handshake or certificate fails
//                          -> CHECKERR_CONNECT, CloseAndNotify
//   plain on port 995      -> the greeting gets 10 s (connection_advice.h)
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "mailcheck/check_bounds.h"
#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/connection_advice.h"
#include "mailcheck/header_cache_file.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/password_command.h"
#include "mailcheck/tls_session.h"
#include "mailcheck/trace_log.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/timer.h"
#include "resources/texts.h"
#include "settings/auth_mechanism.h"
#include "settings/settings_record.h"

namespace {

// A look-up not answered within the first wait is watched by a timer of the
// window, so that the queue runs (drawing, input, other timers) meanwhile;
// each tick looks again briefly.
constexpr std::chrono::milliseconds kFirstWait{100};
constexpr std::chrono::milliseconds kTickWait{5};
constexpr UINT kLookUpTimer = PM_LOOKUP;
constexpr UINT kLookUpTickMs = 20;

// The password command while it runs, else the look-up.
bool Answered(MailCheck* check, std::chrono::milliseconds wait) {
  if (check->passwordCommand) return check->passwordCommand->WaitFor(wait);
  return !check->lookUp || check->lookUp->WaitFor(wait);
}

void LookUpTick(HWND window, UINT, UINT_PTR, DWORD) {
  MailCheck* check = CheckOf(window);
  if (check && !Answered(check, kTickWait)) return;
  KillTimer(window, kLookUpTimer);
  if (check) PostMessage(window, PM_LOOKUP, 0, 0);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A CR or LF would end the command line early and let the rest be read as a
// command of its own ("PASS x\r\nDELE 1"): such a login is never sent.
int LineBreakError(const MailCheck& check) {
  if (HasLineBreak(check.host)) return CHECKERR_HOST;
  if (HasLineBreak(check.user)) return CHECKERR_USER;
  if (HasLineBreak(check.password)) return CHECKERR_PASS;
  return CHECKERR_NONE;
}

SOCKADDR_IN6 ServerAddress(const IN6_ADDR& address) {
  SOCKADDR_IN6 server{};
  server.sin6_family = AF_INET6;
  server.sin6_port = htons(Settings.Port);
  server.sin6_addr = address;
  return server;
}

void FailConnect(HWND window, MailCheck* check, int error, const char* message) {
  check->lookUp.reset();
  FailCheck(window, check, error, message);
  FinishCheck(window, check);
}

// False when the check failed instead.
bool StartLookUp(HWND window, MailCheck* check) {
  if (const int error = LineBreakError(*check)) {
    FailConnect(window, check, error, texts::kLineBreakInLogin);
    return false;
  }
  check->lookUp = std::make_unique<HostLookUp>(check->host);
  return true;
}

// False when the check waits on, or failed.
bool PasswordCommandDone(HWND window, MailCheck* check) {
  if (!check->passwordCommand) return true;
  if (!Answered(check, kFirstWait)) {
    SetTimer(window, kLookUpTimer, kLookUpTickMs, LookUpTick);
    return false;
  }
  const std::unique_ptr<ShellCommand> command = std::move(check->passwordCommand);
  if (!TakeCommandPassword(window, *command, check)) {
    FinishCheck(window, check);
    return false;
  }
  return StartLookUp(window, check);
}

}  // namespace

void OnConnect(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  if (check->state == STATE_CHECKING) return;  // a second start while one runs: nothing starts twice
  ResetCheck(check);
  check->state = STATE_CHECKING;
  LoadKnownHeaders(check);
  StartCheckClock(check);
  if (!ParseAuthSetting(Settings.Auth)) {
    char message[sizeof texts::kAuthUnknown + sizeof Settings.Auth];
    std::snprintf(message, sizeof message, texts::kAuthUnknown, Settings.Auth);
    FailConnect(window, check, CHECKERR_PASS, message);
    return;
  }
  if (UsesPasswordCommand()) check->passwordCommand = StartPasswordCommand();
  else if (!StartLookUp(window, check)) return;
  GoOn(window, step.next, check);
}

void ConnectWhenFound(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  if (!PasswordCommandDone(window, check) || !check->lookUp) return;
  if (!Answered(check, kFirstWait)) {
    SetTimer(window, kLookUpTimer, kLookUpTickMs, LookUpTick);
    return;
  }
  if (check->lookUp->TimedOut()) check->log.Write("ERR: HOST LOOK-UP TIMED OUT\n");
  const std::vector<IN6_ADDR> addresses = check->lookUp->Addresses();
  check->lookUp.reset();
  if (addresses.empty()) {
    FailConnect(window, check, CHECKERR_HOST, texts::kHostNotFound);
    return;
  }

  // The first address that accepts a probe connection, else the last one.
  std::size_t chosen = addresses.size() - 1;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    check->serverSocket = socket(AF_INET6, SOCK_STREAM, 0);
    if (check->serverSocket == INVALID_SOCKET) {
      FailConnect(window, check, CHECKERR_SOCKET, texts::kProbeSocketFailed);
      return;
    }
    const SOCKADDR_IN6 server = ServerAddress(addresses[i]);
    const bool answered = connect(check->serverSocket, &server, sizeof server) == 0;
    closesocket(check->serverSocket);
    check->serverSocket = INVALID_SOCKET;
    if (answered) {
      chosen = i;
      break;
    }
  }

  // The working connection goes to that address, and on to the next ones
  // should it fail now.
  bool connected = false;
  for (std::size_t i = chosen; i < addresses.size() && !connected; ++i) {
    if (check->serverSocket != INVALID_SOCKET) closesocket(check->serverSocket);
    check->serverSocket = socket(AF_INET6, SOCK_STREAM, 0);
    if (check->serverSocket == INVALID_SOCKET) {
      FailConnect(window, check, CHECKERR_SOCKET, texts::kWorkingSocketFailed);
      return;
    }
    check->log.Write("CREATE SOCKET\n\n");
    const SOCKADDR_IN6 server = ServerAddress(addresses[i]);
    connected = connect(check->serverSocket, &server, sizeof server) == 0;
  }
  if (!connected) {
    closesocket(check->serverSocket);
    check->serverSocket = INVALID_SOCKET;
    FailConnect(window, check, CHECKERR_CONNECT, texts::kConnectFailed);
    return;
  }
  check->reader.Clear();
  check->log.Write("MAKE CONNECTION\n\n");
  if (TlsFromTheStart() && !SecureConnection(window, check)) {
    GoOn(window, kCloseCheck, check);
    return;
  }
  if (!TlsFromTheStart()) LimitGreetingWait(check);
  GoOn(window, step.next, check);
}
