#include "mailcheck/login_delay.h"

#include <algorithm>

#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/timer.h"
#include "platform/core/window/window.h"
#include "resources/texts.h"

namespace {

// The wait ends by posting the first step, whose number names its timer.
constexpr UINT_PTR kLoginDelayTimer = PM_CONNECT;
// Longer announced delays count as a day, which keeps the milliseconds in range.
constexpr DWORD kLongestDelaySeconds = 24 * 60 * 60;

void LoginDelayPassed(HWND window, UINT, UINT_PTR, DWORD) {
  KillTimer(window, kLoginDelayTimer);
  MailCheck* check = CheckOf(window);
  if (!check || !check->waitingForLoginDelay) return;
  check->waitingForLoginDelay = false;
  // The password dialog opened meanwhile starts its own check.
  if (check->state == STATE_ASKING) return;
  ShowResultCaption(window, check);
  PostMessage(window, PM_CONNECT, 0, 0);
}

}  // namespace

bool WaitForLoginDelay(HWND window, MailCheck* check) {
  if (check->waitingForLoginDelay) return true;
  if (!check->loginDelay || !check->lastCheckEnd) return false;
  const DWORD passed = GetTickCount() - *check->lastCheckEnd;
  const DWORD delay = std::min(DWORD(*check->loginDelay), kLongestDelaySeconds) * 1000;
  if (passed >= delay) return false;
  check->waitingForLoginDelay = true;
  SetWindowText(window, texts::kLoginDelayCaption);
  SetTimer(window, kLoginDelayTimer, delay - passed, LoginDelayPassed);
  return true;
}
