// Painting: update regions, WM_PAINT and the window's device context.
#pragma once

#include "platform/core/types.h"

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;  // TRUE when WM_ERASEBKGND did not erase
  RECT rcPaint{};       // the part to paint, client coordinates
};

// Marks part of the client area (null: all of it) for a WM_PAINT and, with
// `erase`, for a WM_ERASEBKGND at BeginPaint. Asks the backend to repaint.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
// Sends WM_PAINT now when the window has an update region.
BOOL UpdateWindow(HWND window);

HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);  // null window: the desktop
int ReleaseDC(HWND window, HDC dc);
