/*
 * Turns user actions into queued closures that run later, in order with posted messages. Each
 * closure tests its window when it runs, not when it was queued, so a window disabled or destroyed
 * in between drops the input. Keys go to the dialog code or the queue, edits and clicks to the
 * control helpers, and menu choices are posted as WM_SYSCOMMAND. ShowSystemMenu is the exception:
 * it acts at once.
 */
#include <string>
#include <vector>

#include "platform/core/window/input.h"
#include "platform/core/window/menu.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

// Climbs from a control through its parents to the top-level window. One disabled window on the
// way refuses the input, as does a dead handle or a child whose parent is gone.
bool AcceptsInput(HWND window) {
  for (WindowObject* w = Find(window); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
    if (w->style & WS_DISABLED) return false;
    if (!(w->style & WS_CHILD)) return true;
  }
  return false;
}

void InputKey(HWND window, WPARAM virtualKey) {
  QueueInput([window, virtualKey] {
    HWND target = window ? window : GetFocus();
    if (!AcceptsInput(target)) return;
    if (HWND dialog = DialogOf(target)) {
      DialogKey(dialog, target, virtualKey);
      return;
    }
    QueueKeyDown(target, virtualKey);
  });
}

void InputEditText(HWND edit, const char* text) {
  // The text is copied into the closure because the caller's buffer may be gone by the time it
  // runs.
  QueueInput([edit, typed = std::string(text ? text : "")] {
    if (AcceptsInput(edit)) SetEditTextAsTyped(edit, typed.c_str());
  });
}

void InputClick(HWND button) {
  QueueInput([button] {
    if (AcceptsInput(button)) ClickButton(button);
  });
}

void InputPressWindow(HWND window) {
  QueueInput([window] {
    const std::vector<ModalLoop>& loops = Layer().modalLoops;
    // Only a live window that refuses input while a modal loop runs passes the press on; an
    // enabled window needs no redirection here.
    if (!Find(window) || AcceptsInput(window) || loops.empty()) return;
    const ModalLoop innermost = loops.back();
    if (innermost.dialog) {
      Backend().ActivateDialog(innermost.dialog);
    } else {
      Backend().ActivateMessageBox(innermost.box);
    }
  });
}

void InputWheel(HWND window, int delta) {
  QueueInput([window, delta] {
    // The delta travels as a signed 16-bit value in the high word: -120 is stored as 0xFF88, and
    // the receiver gets -120 back by casting HIWORD to short.
    if (AcceptsInput(window)) SendMessage(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(delta))), 0);
  });
}

void InputMenuCommand(HWND window, UINT command) {
  QueueInput([window, command] {
    if (!AcceptsInput(window)) return;
    const UINT state = GetMenuState(GetSystemMenu(window, FALSE), command, MF_BYCOMMAND);
    // 0xFFFFFFFF means the command is not in the menu, or there is no system menu. It has the gray
    // bits set too, so it must be told apart first; such a command is still posted.
    if (state != 0xFFFFFFFF && (state & (MF_GRAYED | MF_DISABLED))) return;
    PostMessage(window, WM_SYSCOMMAND, command, 0);
  });
}

void InputOpenIcon(HWND window) { InputMenuCommand(window, SC_RESTORE); }

void InputMoveWindow(HWND window, int x, int y) {
  QueueInput([window, x, y] {
    if (AcceptsInput(window)) SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
}

void InputResizeWindow(HWND window, int width, int height) {
  QueueInput([window, width, height] {
    if (AcceptsInput(window) && !IsIconic(window)) {
      SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  });
}

// The standard items that do not apply to the window's present state are grayed.
void ShowSystemMenu(HWND window, POINT at) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu || !AcceptsInput(window)) return;
  // The states are set anew at each opening, since the window may have been minimized or restored
  // since the last one.
  const bool minimized = IsIconic(window);
  EnableMenuItem(menu, SC_RESTORE, minimized ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_SIZE, minimized ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(menu, SC_MINIMIZE, minimized ? MF_GRAYED : MF_ENABLED);
  Backend().OpenSystemMenu(window, at);
}
