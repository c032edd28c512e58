// The icon of the mailbox state, and the two animations that step through
// the frames of a set.
#include "app/apply_settings.h"
#include "app/icon_sets.h"
#include "app/notifier_window.h"
#include "mailcheck/mail_check.h"
#include "app/notifier_display.h"
#include "platform/core/window/window.h"
#include "settings/settings_record.h"

namespace {

void ShowIcon(HWND window, HICON icon) {
  SetClassWord(window, GCW_HICON, icon);
  FlashWindow(window, FALSE);
}

HICON FirstFrame(const IconSet& set) { return set.frames.empty() ? nullptr : set.frames[0].get(); }

// Shows the frame at `frame` and moves it on, back to 0 after the last. A
// set without frames shows the not-connected icon.
void StepAnimation(HWND window, const IconSet& set, std::uint16_t& frame) {
  if (set.frames.empty()) {
    ShowIcon(window, AppIcon.get());
    return;
  }
  if (frame >= set.frames.size()) frame = 0;
  HICON icon = set.frames[frame].get();
  ++frame;
  if (frame >= set.frames.size()) frame = 0;
  ShowIcon(window, icon);
}

}  // namespace

BOOL ArriveAnimationSteps(HWND notifier) {
  const MailCheck& check = *CheckOf(notifier);
  return Settings.Arrive.Animation && check.succeeded && check.messageCount != 0 ? TRUE : FALSE;
}

BOOL EmptyAnimationSteps(HWND notifier) {
  const MailCheck& check = *CheckOf(notifier);
  return Settings.Empty.Animation && check.succeeded && check.messageCount == 0 ? TRUE : FALSE;
}

void ShowStateIcon(HWND window, const MailCheck* check) {
  HICON icon = AppIcon.get();
  if (check->succeeded) {
    if (check->messageCount != 0) {
      if (Settings.Arrive.Animation) return;
      icon = FirstFrame(ArriveIcons);
    } else {
      if (Settings.Empty.Animation) return;
      icon = FirstFrame(EmptyIcons);
    }
  }
  ShowIcon(window, icon);
}

void StepArriveAnimation(HWND window) {
  if (ArriveAnimationSteps(window)) StepAnimation(window, ArriveIcons, ArriveFrame);
}

void StepEmptyAnimation(HWND window) {
  if (EmptyAnimationSteps(window)) StepAnimation(window, EmptyIcons, EmptyFrame);
}

