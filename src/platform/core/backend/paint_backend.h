// What a screen backend implements so that device contexts can measure fonts
// and draw on a window. Coordinates are the window's client coordinates.
#pragma once

#include <string_view>

#include "platform/core/gdi/font.h"
#include "platform/core/types.h"

struct IconObject;

struct PenStyle {
  int style = 0;  // PS_SOLID, PS_DOT ...
  int width = 1;
  COLORREF color = 0;
};

struct TextStyle {
  FontRequest font;
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  int bkMode = 0;  // TRANSPARENT or OPAQUE (OPAQUE fills the text's cells)
};

class PaintBackend {
 public:
  virtual ~PaintBackend() = default;

  virtual TEXTMETRIC MeasureFont(const FontRequest& font) = 0;
  virtual int TextWidth(const FontRequest& font, std::string_view bytes) = 0;  // pixels

  virtual void FillRect(HWND window, const RECT& rect, COLORREF color) = 0;
  virtual void DrawText(HWND window, POINT at, std::string_view bytes, const TextStyle& style) = 0;
  virtual void DrawLine(HWND window, POINT from, POINT to, const PenStyle& pen) = 0;
  virtual void DrawIcon(HWND window, POINT at, const IconObject& icon) = 0;
};

// Without a backend, fonts measure by the fixed-cell model and drawing is dropped.
void SetPaintBackend(PaintBackend* backend);
PaintBackend* GetPaintBackend();
