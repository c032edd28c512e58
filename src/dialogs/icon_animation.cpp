/*
 * Cycles a dialog's icon control through a list of icon resources, driven by the messages its
 * dialog procedure passes on; Start must run first, and may run again for a later dialog because
 * it reloads the list.
 */
#include "dialogs/icon_animation.h"

#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/timer.h"
#include "resources/dialog_templates.h"

namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT kFrameMs = 100;

}  // namespace

void IconAnimation::Start(HWND dialog) {
  SetTimer(dialog, kAnimationTimer, kFrameMs, nullptr);
  icons_.clear();
  for (WORD id : frames_) icons_.emplace_back(LoadIcon(nullptr, MAKEINTRESOURCE(id)));
  index_ = 0;
}

BOOL IconAnimation::HandleMessage(HWND dialog, UINT message) {
  switch (message) {
    case WM_TIMER:
      Step(dialog);
      return TRUE;
    case WM_DESTROY:
      Stop(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

void IconAnimation::Step(HWND dialog) {
  // With no icons loaded, the index below would be out of range and the modulo would divide by
  // zero.
  if (icons_.empty()) return;
  SendDlgItemMessage(dialog, IDC_ANIMATION_ICON, STM_SETICON,
                     reinterpret_cast<WPARAM>(icons_[index_].get()), 0);
  index_ = (index_ + 1) % icons_.size();
}

void IconAnimation::Stop(HWND dialog) {
  KillTimer(dialog, kAnimationTimer);
  icons_.clear();
}
