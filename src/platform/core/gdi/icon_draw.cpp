/*
 * Checks both handles, then passes the context's window and the icon's pixels to the paint
 * backend; without a backend it still returns TRUE.
 */
#include "platform/core/gdi/internal/device_context_state.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/backend/paint_backend.h"

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  const DeviceContext* context = FindDeviceContext(dc);
  const IconObject* pixels = IconPixels(icon);
  if (!context || !pixels) return FALSE;
  if (PaintBackend* backend = GetPaintBackend()) backend->DrawIcon(context->window, POINT{x, y}, *pixels);
  return TRUE;
}
