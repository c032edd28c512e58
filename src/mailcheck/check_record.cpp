/*
 * Keeps a window's check record in its user data and starts a check by posting PM_CONNECT to that
 * window.
 */
#include "mailcheck/check_steps.h"
#include "mailcheck/login_delay.h"
#include "mailcheck/mail_check.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"

void AttachCheck(HWND window, MailCheck* check) {
  SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(check));
}

MailCheck* CheckOf(HWND window) { return reinterpret_cast<MailCheck*>(GetWindowLongPtr(window, GWLP_USERDATA)); }

void StartCheck(HWND window, int trigger) {
  MailCheck* check = CheckOf(window);
  if (!check || check->state == STATE_CHECKING) return;
  // A poll adds nothing to a check that already waits.
  if (check->waitingForLoginDelay && trigger == TRIGGER_POLL) return;
  // A start other than a poll replaces the trigger of a check already waiting, so TellUser no
  // longer stays silent.
  check->trigger = trigger;
  if (WaitForLoginDelay(window, check)) return;
  PostMessage(window, PM_CONNECT, 0, 0);
}
