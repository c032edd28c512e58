/*
 * Drains one pending command line: SendCommand fills check->outgoing, GoOnSending sends from its
 * offset, and SendRestStep resumes there once the socket takes more.
 */
#include "mailcheck/command_send.h"

#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "platform/core/net/winsock.h"
#include "platform/core/text/byte_strings.h"

namespace {

void TraceSent(TraceLog& log, int sent, std::size_t length) {
  if (!log.IsOn()) return;
  char line[64];
  wsprintf(line, "-> %d/%dbytes\n\n", sent, int(length));
  log.Write(line);
}

// Sends what the connection takes now; waits for it to take more.
void GoOnSending(HWND window, MailCheck* check) {
  OutgoingCommand& out = check->outgoing;
  int result = 0;
  while (out.sent < out.line.size()) {
    result = SendWithoutWaiting(check->serverSocket, out.line.data() + out.sent, int(out.line.size() - out.sent));
    if (result == SOCKET_NOT_YET) {
      PostWhenReady(check->serverSocket, window, PM_SEND_REST);
      return;
    }
    if (result <= 0) break;
    out.sent += std::size_t(result);
  }
  TraceSent(check->log, result < 0 ? SOCKET_ERROR : int(out.sent), out.line.size());
  // Copied out first: the reset sets next to 0, which GoOn would take for kCloseCheck.
  const UINT next = out.next;
  out = OutgoingCommand{};
  GoOn(window, next, check);
}

}  // namespace

void SendCommand(HWND window, MailCheck* check, std::string line, const std::string& shown, UINT next) {
  check->log.Write("SEND\n");
  check->log.Write(shown.c_str());
  check->outgoing = OutgoingCommand{std::move(line), 0, next};
  // Restarted here and not on each PM_SEND_REST, so resumed sends share one time-out.
  RestartReplyTimeout(check->serverSocket);
  GoOnSending(window, check);
}

void SendRestStep(HWND window, const CheckStep&, WPARAM, MailCheck* check) {
  // With nothing going out next is 0, so a late PM_SEND_REST cannot post a step twice.
  if (check->outgoing.next != 0) GoOnSending(window, check);
}
