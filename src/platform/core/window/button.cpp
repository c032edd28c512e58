/*
 * Runs push buttons, check boxes and radio buttons. A click changes the check state through
 * BM_SETCHECK messages and then reports to the parent by WM_COMMAND. BM_SETCHECK alone neither
 * clears the group nor notifies the parent; ClickButton does both.
 */
#include <algorithm>

#include "platform/core/window/controls.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

DWORD Kind(const WindowObject& w) { return w.style & BS_TYPEMASK; }

// Auto radio buttons of the button's group lose their check.
void ClearGroup(HWND button) {
  for (HWND other : ControlGroupOf(button)) {
    // The window class is compared first because the style's type bits mean a button kind only for
    // buttons.
    if (other != button && other->windowClass == button->windowClass && Kind(*other) == BS_AUTORADIOBUTTON) {
      SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

}  // namespace

void NotifyParent(HWND control, WORD code) {
  const WindowObject* w = Find(control);
  if (!w) return;
  SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(WORD(w->id), code),
              reinterpret_cast<LPARAM>(control));
}

void ClickButton(HWND button) {
  const WindowObject* w = Find(button);
  // Group boxes and windows of other classes take no click.
  if (!w || w->windowClass->name != BUTTON_CLASS || Kind(*w) == BS_GROUPBOX) return;
  if (Kind(*w) == BS_AUTOCHECKBOX) {
    SendMessage(button, BM_SETCHECK, w->checked ? BST_UNCHECKED : BST_CHECKED, 0);
  } else if (Kind(*w) == BS_AUTORADIOBUTTON) {
    SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
    ClearGroup(button);
  }
  // Sent last, so the parent's handler already finds the new check states.
  NotifyParent(button, BN_CLICKED);
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = Find(window);
  if (!w) return 0;
  switch (message) {
    case BM_GETCHECK:
      return w->checked;
    case BM_SETCHECK:
      // The backend hears only of real changes, so setting the same state again costs no update.
      if (w->checked != int(wParam)) {
        w->checked = int(wParam);
        Backend().ControlStateChanged(window);
      }
      return 0;
    case BM_CLICK:
      ClickButton(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
