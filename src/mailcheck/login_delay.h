// The server's LOGIN-DELAY: a check asked for less than that many seconds
// after the last one ended waits, its caption saying so, and starts when the
// time has passed.
#pragma once

#include "platform/core/types.h"

struct MailCheck;

// Whether the check has to wait; if so, the wait is set up (one wait at a
// time, whatever asked for it).
bool WaitForLoginDelay(HWND window, MailCheck* check);
