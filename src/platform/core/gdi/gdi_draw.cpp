// Drawing through a device context: fills, text, lines, text metrics.
#include <string_view>

#include "platform/core/gdi/internal/device_context_state.h"
#include "platform/core/gdi/gdi.h"
#include "platform/core/gdi/internal/gdi_backend.h"
#include "platform/core/gdi/internal/gdi_objects.h"
#include "platform/core/backend/paint_backend.h"

namespace {

// The selected object of a kind, or the context's default when the selected
// one has been deleted meanwhile.
const GdiObject& Selected(HGDIOBJ handle, GdiKind kind, int fallbackStock) {
  const GdiObject* object = FindGdiObject(handle);
  // The kind is compared too, so the caller can rely on the field it reads. The fallback is
  // dereferenced without a test, so fallbackStock must be a number GetStockObject knows, and of
  // the same kind.
  return object && object->kind == kind ? *object : *FindGdiObject(GetStockObject(fallbackStock));
}

const FontRequest& SelectedFont(const DeviceContext& context) {
  return Selected(context.font, GdiKind::Font, SYSTEM_FONT).font;
}

}  // namespace

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  const DeviceContext* context = FindDeviceContext(dc);
  if (!context || !metrics) return FALSE;
  *metrics = MeasureFontRequest(SelectedFont(*context));
  return TRUE;
}

// Fills with the brush passed in, not the one selected in the context.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  const DeviceContext* context = FindDeviceContext(dc);
  const GdiObject* object = FindGdiObject(brush);
  if (!context || !rect || !object || object->kind != GdiKind::Brush) return 0;
  PaintBackend* backend = GetPaintBackend();
  // An empty or inverted rectangle, such as left 10 and right 10, draws nothing, yet the call
  // still returns 1, as it does for a hollow brush or without a backend.
  if (backend && !object->hollow && rect->right > rect->left && rect->bottom > rect->top) {
    backend->FillRect(context->window, *rect, object->color);
  }
  return 1;
}

// The text needs no terminator, as `count` alone bounds it. The current position is neither used
// nor moved.
BOOL TextOut(HDC dc, int x, int y, const char* text, int count) {
  const DeviceContext* context = FindDeviceContext(dc);
  if (!context || !text || count < 0) return FALSE;
  if (PaintBackend* backend = GetPaintBackend(); backend && count > 0) {
    const TextStyle style{SelectedFont(*context), context->textColor, context->bkColor,
                          context->bkMode};
    backend->DrawText(context->window, POINT{x, y},
                      std::string_view(text, static_cast<std::size_t>(count)), style);
  }
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return FALSE;
  // The old position must be handed out before the next line overwrites it.
  if (previous) *previous = context->position;
  context->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return FALSE;
  // If the selected pen has been deleted, the line is drawn with the black stock pen.
  const PenStyle& pen = Selected(context->pen, GdiKind::Pen, BLACK_PEN).pen;
  if (PaintBackend* backend = GetPaintBackend(); backend && pen.style != PS_NULL) {
    backend->DrawLine(context->window, context->position, POINT{x, y}, pen);
  }
  // The position moves even when nothing was drawn, so lines chain: from (0, 0), LineTo to (10, 0)
  // and then to (10, 5) starts the second line at (10, 0).
  context->position = POINT{x, y};
  return TRUE;
}
