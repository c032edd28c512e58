// Device contexts: a window's drawing state (selected font, brush and pen,
// colours, background mode, current position). GetDC/ReleaseDC, BeginPaint/
// EndPaint and owner-drawn items open and close them here.
#pragma once

#include "platform/core/types.h"

// A fresh context for the window (null: the desktop) with the system font,
// a white brush, a black pen, black text on white, opaque background, (0, 0).
HDC OpenDeviceContext(HWND window);
void CloseDeviceContext(HDC dc);  // an unknown or null handle is ignored
HWND WindowOfDeviceContext(HDC dc);  // null for an unknown handle
