#include "app/apply_settings.h"
#include "app/icon_sets.h"
#include "app/notifier_window.h"
#include "app/quit_question.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/window/timer.h"
#include "platform/core/window/window.h"
#include "settings/settings_record.h"

std::uint16_t MinuteCounter = 0;
std::uint16_t OpenSeen = 0;

namespace {

void OnCreate(HWND window) {
  SetTimer(window, kPollTimer, kPollInterval, nullptr);
  AppIcon.reset(LoadIcon(Instance, "APP_ICON"));
  // The not-connected picture from the first moment: the first settings
  // dialog comes before the settings are applied.
  SetClassWord(window, GCW_HICON, AppIcon.get());
}

void OnDestroy(HWND window) {
  if (MailCheck* check = CheckOf(window)) EndCheckByUser(check);
  KillTimer(window, kPollTimer);
  KillTimer(window, kArriveTimer);
  AppIcon.reset();
  ReleaseIconSets();
  PostQuitMessage(0);
}

// The icon is never opened; the request starts a check, or the password
// dialog while no check has succeeded. The first request is ignored.
void OnQueryOpen(HWND window) {
  if (!OpenSeen) {
    OpenSeen = 1;
    return;
  }
  MailCheck& check = *CheckOf(window);
  if (check.state == STATE_CHECKING) return;
  if (check.succeeded) {
    StartCheck(window, TRIGGER_OPEN);
  } else {
    check.error = CHECKERR_NONE;
    PostMessage(window, PM_ASKPASS, 0, 0);
  }
}

// Reaching PollingTime (or more, after it was lowered) starts a poll, unless
// the password dialog is open or a check runs; either way the count restarts.
void OnPollMinute(HWND window) {
  ++MinuteCounter;
  if (MinuteCounter < Settings.PollingTime) return;
  MinuteCounter = 0;
  const int state = CheckOf(window)->state;
  if (state == STATE_ASKING || state == STATE_CHECKING) return;
  StartCheck(window, TRIGGER_POLL);
}

void OnTimer(HWND window, UINT_PTR timer) {
  switch (timer) {
    case kPollTimer:
      OnPollMinute(window);
      break;
    case kArriveTimer:
      StepArriveAnimation(window);
      break;
    case kEmptyTimer:
      StepEmptyAnimation(window);
      break;
    default:
      break;
  }
}

}  // namespace

LRESULT NotifierWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DispatchCheckStep(window, message, wParam)) return 0;
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      return 0;
    case WM_CLOSE:
      if (wParam != kClosedBySignal && !MayCloseNotifier(window)) return 0;
      return DefWindowProc(window, message, wParam, lParam);
    case WM_DESTROY:
      OnDestroy(window);
      return 0;
    case WM_QUERYOPEN:
      OnQueryOpen(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<LRESULT>(AppIcon.get());
    case WM_SYSCOMMAND:
      OnSystemCommand(window, UINT(wParam));
      return DefWindowProc(window, message, wParam, lParam);
    case WM_TIMER:
      OnTimer(window, wParam);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
