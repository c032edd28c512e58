// PM_CONNECT: reset the record, start the password command when one is set,
// else refuse a login that would break the command lines and start the host
// look-up; PM_LOOKUP: wait for the command (its password, then the same
// refusal and the look-up), then for the look-up's answer; PM_MAKE_CONNECTION:
// probe the addresses, then open the working connection. Every wait is the
// loop's: it watches the command, the resolver or the socket and posts the
// step again once that is ready or its time is up, and the queue goes on
// meanwhile (drawing, input, other timers).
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
//   with TLS from the start -> PM_TLS_HANDSHAKE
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
#include "platform/core/window/descriptor_watch.h"
#include "resources/texts.h"
#include "settings/auth_mechanism.h"
#include "settings/settings_record.h"

namespace {

// The password command while it runs, else the look-up; true once answered.
bool Answered(MailCheck* check) {
  if (check->passwordCommand) return check->passwordCommand->WaitFor(std::chrono::milliseconds(0));
  return !check->lookUp || check->lookUp->WaitFor(std::chrono::milliseconds(0));
}

// PM_LOOKUP again once the command or the resolver is done, or at its limit.
void WaitForTheAnswer(HWND window, MailCheck* check) {
  const DescriptorWait wait = check->passwordCommand ? check->passwordCommand->Waiting() : check->lookUp->Waiting();
  const auto until = check->passwordCommand ? check->passwordCommand->Deadline() : check->lookUp->Deadline();
  CancelDescriptorWatch(check->lookUpWatch);
  check->lookUpWatch = WatchDescriptor(wait, until, [window] { PostMessage(window, PM_LOOKUP, 0, 0); });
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
  if (!Answered(check)) {
    WaitForTheAnswer(window, check);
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
  CancelDescriptorWatch(check->lookUpWatch);  // when it is what posted the step, it has ended already
  check->lookUpWatch = 0;
  if (!PasswordCommandDone(window, check) || !check->lookUp) return;
  if (!Answered(check)) {
    WaitForTheAnswer(window, check);
    return;
  }
  if (check->lookUp->TimedOut()) check->log.Write("ERR: HOST LOOK-UP TIMED OUT\n");
  check->connecting = ConnectAttempts{.addresses = check->lookUp->Addresses()};
  check->lookUp.reset();
  if (check->connecting.addresses.empty()) {
    FailConnect(window, check, CHECKERR_HOST, texts::kHostNotFound);
    return;
  }
  GoOn(window, step.next, check);
}

// A probe connection goes to each address in turn until one answers; the
// working connection goes to that one (else to the last), and on to the next
// ones should it fail now. Each connect waits in the loop.
void MakeConnectionStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  ConnectAttempts& attempts = check->connecting;
  for (;;) {
    if (!attempts.started) {
      if (check->serverSocket != INVALID_SOCKET) closesocket(check->serverSocket);
      check->serverSocket = socket(AF_INET6, SOCK_STREAM, 0);
      if (check->serverSocket == INVALID_SOCKET) {
        FailConnect(window, check, CHECKERR_SOCKET,
                    attempts.probing ? texts::kProbeSocketFailed : texts::kWorkingSocketFailed);
        return;
      }
      if (!attempts.probing) check->log.Write("CREATE SOCKET\n\n");
      attempts.started = true;
    }
    const SOCKADDR_IN6 server = ServerAddress(attempts.addresses[attempts.index]);
    const int result = ConnectWithoutWaiting(check->serverSocket, &server, sizeof server);
    if (result == SOCKET_NOT_YET) {
      ContinueWhenReady(window, step, check);
      return;
    }
    attempts.started = false;
    const bool last = attempts.index + 1 == attempts.addresses.size();
    if (attempts.probing) {
      closesocket(check->serverSocket);
      check->serverSocket = INVALID_SOCKET;
      if (result == 0 || last) attempts.probing = false;
      else ++attempts.index;
    } else if (result == 0) {
      break;
    } else if (last) {
      closesocket(check->serverSocket);
      check->serverSocket = INVALID_SOCKET;
      FailConnect(window, check, CHECKERR_CONNECT, texts::kConnectFailed);
      return;
    } else {
      ++attempts.index;
    }
  }
  check->connecting = ConnectAttempts{};
  check->reader.Clear();
  check->log.Write("MAKE CONNECTION\n\n");
  if (TlsFromTheStart()) {
    BeginSecureConnection(check);
    GoOn(window, PM_TLS_HANDSHAKE, check);
    return;
  }
  LimitGreetingWait(check);
  GoOn(window, step.next, check);
}
