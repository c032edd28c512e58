// Bringing a window to the front, without or with the keyboard. Window
// managers (openbox among them) may ignore a program's own raise or
// activation request while another window has the focus; the desktop
// requests sent as a pager sends them (on the user's behalf) are the ones
// they carry out.
#pragma once

#include <QWidget>

void RaiseOnScreen(QWidget* window);
// For a window the user asked for (a modal box behind a click, a dialog
// just opened): to the front with the keyboard focus.
void ActivateOnScreen(QWidget* window);
