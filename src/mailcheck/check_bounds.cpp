/*
 * Deadlines run on the steady clock, so setting the system time cannot move them;
 * DispatchCheckStep tests the clock before it runs a step.
 */
#include "mailcheck/check_bounds.h"

#include "mailcheck/check_failure.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/trace_log.h"
#include "platform/core/net/winsock.h"

void StartCheckClock(MailCheck* check) {
  check->deadline = std::chrono::steady_clock::now() + kTimeoutsPerCheck * std::chrono::seconds(SocketTimeout());
}

void AllowTimeForMessages(MailCheck* check, int count) { check->deadline += count * kTimePerMessage; }

bool CheckTimeIsUp(MailCheck* check) {
  // Before a socket exists, the look-up and the password command keep deadlines of their own.
  if (check->state != STATE_CHECKING || check->serverSocket == INVALID_SOCKET) return false;
  if (std::chrono::steady_clock::now() < check->deadline) return false;
  check->log.Write("ERR: CHECK TIME LIMIT\n");
  RecordFailure(check, CHECKERR_TRANSACTION, "CHECK TIME LIMIT");
  return true;
}
