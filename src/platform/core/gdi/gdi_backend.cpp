/*
 * Holds the one installed paint backend and sends font measuring to it, or to the fixed-cell model
 * when there is none.
 */
#include "platform/core/gdi/internal/gdi_backend.h"

#include "platform/core/backend/paint_backend.h"

namespace {
PaintBackend* installed = nullptr;
}  // namespace

void SetPaintBackend(PaintBackend* backend) { installed = backend; }
PaintBackend* GetPaintBackend() { return installed; }

TEXTMETRIC MeasureFontRequest(const FontRequest& font) {
  return installed ? installed->MeasureFont(font) : FixedCellMetrics(font);
}

// Without a backend, three half-width bytes at height 16 take 3 * 8 = 24 pixels.
int MeasureTextWidth(const FontRequest& font, std::string_view bytes) {
  return installed ? installed->TextWidth(font, bytes)
                   : FixedCellCount(bytes) * FixedCellMetrics(font).tmAveCharWidth;
}
