// Bringing a window to the front without activating it. Window managers
// (openbox among them) may ignore a program's own raise request while another
// program has the focus; the desktop request for a restack, sent as a pager
// sends it, is the one they carry out.
#pragma once

#include <QWidget>

void RaiseOnScreen(QWidget* window);
