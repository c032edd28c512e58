/*
 * Puts the current Settings into effect on a notifier window. Both icon sets are released and
 * rebuilt, then the list window, if there is one, is refitted, and last come the top-most state,
 * the caption and the icon. The MailCheck must already be attached to the window, since its fields
 * are read without a null test.
 */
#include "app/apply_settings.h"

#include <vector>

#include "app/icon_sets.h"
#include "app/notifier_window.h"
#include "listwnd/list_window.h"
#include "listwnd/place_list_window.h"
#include "mailcheck/mail_check.h"
#include "app/notifier_display.h"
#include "platform/core/gdi/paint.h"
#include "platform/core/window/timer.h"
#include "platform/core/window/window.h"
#include "settings/settings_record.h"

namespace {

// ExpandCaption writes up to 255 bytes and a NUL, and is not told the buffer's size.
constexpr int kCaptionSize = 256;

const std::vector<WORD> kArriveFrames = {121, 122, 123, 122, 121, 126, 127, 126};
const std::vector<WORD> kEmptyFrames = {121, 112, 113, 112, 121, 116, 117, 116};
constexpr WORD kArriveSingle = 101;
constexpr WORD kEmptySingle = 121;

// Builds the set, and (re)starts its timer when it is animated; the timer
// rests while its animation cannot step.
template <class Group>
IconSet BuildIconSet(HWND window, const Group& group, const std::vector<WORD>& frames,
                     WORD single, UINT_PTR timer, BOOL (*steps)(HWND)) {
  IconSet set = LoadIconSet({group.IconFile, group.Animation != 0, &frames, single});
  if (group.Animation) {
    KillTimer(window, timer);
    SetTimer(window, timer, group.Speed, nullptr);
    SetTimerGate(window, timer, steps);
  }
  return set;
}

void ApplyToListWindow(MailCheck* check) {
  HWND listWindow = check->listWindow;
  // Bars and font are set before PlaceListWindow, so that the placing already finds the new ones.
  SetListScrollBars(listWindow);
  RecreateListFont(listWindow);
  PlaceListWindow(check);
  InvalidateRect(listWindow, nullptr, TRUE);
}

}  // namespace

void ApplySettings(HWND window) {
  ReleaseIconSets();
  ArriveIcons = BuildIconSet(window, Settings.Arrive, kArriveFrames, kArriveSingle, kArriveTimer,
                             ArriveAnimationSteps);
  EmptyIcons = BuildIconSet(window, Settings.Empty, kEmptyFrames, kEmptySingle, kEmptyTimer,
                            EmptyAnimationSteps);
  MailCheck* check = CheckOf(window);
  if (check->listWindow) ApplyToListWindow(check);
  // The two SWP flags make the zero position and size ignored, so only the stacking order changes.
  SetWindowPos(window, Settings.AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
  char caption[kCaptionSize];
  ExpandCaption(check, caption);
  SetWindowText(window, caption);
  ShowStateIcon(window, check);
}
