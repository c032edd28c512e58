// Centring a dialog on the desktop when it opens.
#pragma once

#include "platform/core/types.h"

// Where a window of rectangle `window` goes to sit in the middle of
// `desktop`: half of what is left, in 16-bit arithmetic, halved by an
// arithmetic shift (an odd negative value rounds down).
POINT CenteredOrigin(const RECT& desktop, const RECT& window);

// Moves the dialog to the middle of the desktop, keeping its size, and to the
// top of the z-order.
void CenterDialog(HWND dialog);
