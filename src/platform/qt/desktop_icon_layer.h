// The layer the desktop icon lives in: above other windows when top-most;
// otherwise below them, as a desktop icon, except after a raise (new mail
// brings it to the front): then it stays among the others, in front, until
// the user activates a window of another program, and sinks below again.
#pragma once

#include <QWidget>

// Sets the icon's layer for its top-most state; `raise` lifts it (the caller
// raises it on the screen after this).
void StackDesktopIcon(QWidget& view, bool topMost, bool raise);

// Whether the icon is to be kept below other windows now.
bool DesktopIconBelow(const QWidget& view);
