// User input, as a backend or a scripted test user delivers it. Each call
// queues the input in order with the posted messages; the layer carries it
// out when its loop takes it. Input to a disabled window (or a control of a
// disabled dialog) is dropped.
#pragma once

#include "platform/core/types.h"

// A key on the window that has the focus (or `window`): WM_KEYDOWN through
// the loop; in a dialog Enter, Escape and Tab act as described in dialog.h.
void InputKey(HWND window, WPARAM virtualKey);
// The user replaces an edit control's text (limited to EM_LIMITTEXT bytes,
// letter case by ES_LOWERCASE / ES_UPPERCASE); EN_CHANGE to the parent.
void InputEditText(HWND edit, const char* text);
// A click on a button: check boxes toggle, auto radio buttons check and
// clear the others of their group, then BN_CLICKED to the parent.
void InputClick(HWND button);
// A mouse press on a top-level window. When a modal dialog or message box
// keeps it disabled, the innermost of them is activated (the backend's
// ActivateDialog or ActivateMessageBox), so the keyboard goes there.
void InputPressWindow(HWND window);
// The wheel turned over a window: WM_MOUSEWHEEL, `delta` in WHEEL_DELTA
// units per notch, positive away from the user.
void InputWheel(HWND window, int delta);
// A command chosen from the window's system menu: WM_SYSCOMMAND.
void InputMenuCommand(HWND window, UINT command);
// A request to open a minimized window (double click on its icon):
// WM_SYSCOMMAND SC_RESTORE.
void InputOpenIcon(HWND window);
// The user dragged or resized a top-level window (screen coordinates).
void InputMoveWindow(HWND window, int x, int y);
void InputResizeWindow(HWND window, int width, int height);
// A message box was answered (IDOK, IDCANCEL, IDYES, IDNO).
void AnswerMessageBox(int box, int result);
// Asks the backend to show the window's system menu at a screen point.
void ShowSystemMenu(HWND window, POINT at);
