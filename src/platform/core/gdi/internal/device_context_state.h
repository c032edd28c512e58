// The state a device context holds, for the drawing operations.
#pragma once

#include "platform/core/gdi/gdi.h"
#include "platform/core/types.h"

struct DeviceContext {
  HWND window = nullptr;
  HFONT font = nullptr;
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  POINT position;
};

DeviceContext* FindDeviceContext(HDC dc);  // null unless the context is open
