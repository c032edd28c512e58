/*
 * Acts as the user of one dialog: it reads the controls through the dialog functions and sends
 * input to them. Each input method runs the desktop until idle before it returns, so the next read
 * sees the effect. The dialog may have ended by then, which IsOpen tells.
 */
#include <string>

#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/input.h"
#include "platform/core/window/menu.h"
#include "platform/core/window/window.h"
#include "platform/core/window/window_info.h"
#include "platform/headless/headless.h"

std::string ScriptedDialog::TemplateName() const {
  WindowInfo info;
  return GetWindowInfo(dialog_, &info) ? info.dialogTemplate : std::string();
}

bool ScriptedDialog::IsOpen() const {
  WindowInfo info;
  // A dialog that has ended counts as closed even while its window still exists.
  return GetWindowInfo(dialog_, &info) && !info.dialogEnded;
}

std::string ScriptedDialog::Text(int id) const {
  HWND control = Control(id);
  // One byte more for the terminator, cut off again by the resize: "abc" needs 4 bytes and ends up
  // with 3.
  std::string text(std::size_t(GetWindowTextLength(control)) + 1, '\0');
  text.resize(GetDlgItemText(dialog_, id, text.data(), int(text.size())));
  return text;
}

bool ScriptedDialog::IsChecked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

HWND ScriptedDialog::Control(int id) const { return GetDlgItem(dialog_, id); }

int ScriptedDialog::FocusId() const {
  HWND focus = GetFocus();
  // Only direct children of the dialog count; otherwise the result is 0.
  return focus && GetParent(focus) == dialog_ ? GetDlgCtrlID(focus) : 0;
}

void ScriptedDialog::Type(int id, const char* text) {
  InputEditText(Control(id), text);
  desktop_.RunUntilIdle();
}

void ScriptedDialog::Click(int id) {
  InputClick(Control(id));
  desktop_.RunUntilIdle();
}

void ScriptedDialog::PressKey(WPARAM virtualKey) {
  HWND focus = GetFocus();
  // The key goes to the focused control as from a keyboard, or to the dialog itself when the focus
  // is elsewhere.
  InputKey(focus && GetParent(focus) == dialog_ ? focus : dialog_, virtualKey);
  desktop_.RunUntilIdle();
}

void ScriptedDialog::PressEnter() { PressKey(VK_RETURN); }
void ScriptedDialog::PressEscape() { PressKey(VK_ESCAPE); }

void ScriptedDialog::CloseFromSystemMenu() {
  InputMenuCommand(dialog_, SC_CLOSE);
  desktop_.RunUntilIdle();
}

void ScriptedDialog::Advance(std::int64_t ms) { desktop_.Advance(ms); }
