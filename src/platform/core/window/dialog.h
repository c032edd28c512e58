// Modal dialogs built from templates, and the operations on their controls.
//
// DialogBox runs its own loop that keeps dispatching every window's posted
// messages and timers. In it Enter presses the focused push button, else the
// default one (id IDOK when there is none), Escape and closing from the
// system menu send WM_COMMAND IDCANCEL, Tab moves the focus along the tab
// stops, and the arrow keys on a button move it within its group (WS_GROUP
// to the next WS_GROUP), checking an auto radio button. The owner is
// disabled while the dialog runs. The focus starts at the first tab stop
// when WM_INITDIALOG returns TRUE.
#pragma once

#include "platform/core/window/messagebox.h"
#include "platform/core/types.h"

using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Returns the value given to EndDialog, -1 when the template is unknown or
// the dialog could not be made. `param` reaches WM_INITDIALOG as lParam.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                   LPARAM param);

// Ends the dialog's own loop (not an outer one) with `result`; the dialog is
// hidden now and destroyed when its loop returns.
BOOL EndDialog(HWND dialog, int result);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

BOOL SetDlgItemText(HWND dialog, int id, const char* text);
// Copies at most size - 1 bytes and a NUL; returns the bytes copied.
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);

// Shows the value as decimal, signed or unsigned.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Reads decimal digits, with a leading "-" when signed, blanks allowed around;
// signed fields take -32768..32767, unsigned 0..65535. Anything else reads 0
// with *translated FALSE (translated may be null). A signed value comes back
// as the UINT of the int.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);

BOOL CheckDlgButton(HWND dialog, int id, UINT check);  // BST_CHECKED or BST_UNCHECKED
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears every other button with an id from first to last.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int check);
