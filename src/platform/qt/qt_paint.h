// Drawing of device contexts on the windows' surfaces, and font measuring
// with the real fonts.
#pragma once

#include "platform/core/backend/paint_backend.h"

class QtPaint : public PaintBackend {
 public:
  TEXTMETRIC MeasureFont(const FontRequest& font) override;
  int TextWidth(const FontRequest& font, std::string_view bytes) override;

  void FillRect(HWND window, const RECT& rect, COLORREF color) override;
  void DrawText(HWND window, POINT at, std::string_view bytes, const TextStyle& style) override;
  void DrawLine(HWND window, POINT from, POINT to, const PenStyle& pen) override;
  void DrawIcon(HWND window, POINT at, const IconObject& icon) override;
};
