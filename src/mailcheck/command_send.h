// Sending one command line without waiting in the send: what the connection
// does not take at once goes out as it can (PM_SEND_REST), within the
// command's time-out, and the step after it is posted once all of it is out
// or the send has failed. The send result is not looked at; a dead
// connection shows at the receive. Traced as "SEND\n" and the line at the
// start, "-> <sent>/<length>bytes" at the end (-1 sent for a failure).
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/types.h"

struct MailCheck;

struct OutgoingCommand {
  std::string line;
  std::size_t sent = 0;
  UINT next = 0;  // the step once it is out; 0 while nothing goes out
};

// The log shows `shown` in place of the line (a secret masked).
void SendCommand(HWND window, MailCheck* check, std::string line, const std::string& shown, UINT next);
