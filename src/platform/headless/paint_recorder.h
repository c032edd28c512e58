// The headless paint backend: fonts measured by the fixed-cell model, and a
// record per window of every drawing operation, for tests to inspect.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/gdi/icon.h"
#include "platform/core/backend/paint_backend.h"

struct RecordedFill {
  RECT rect;
  COLORREF color = 0;
};

struct RecordedText {
  POINT at;
  std::string bytes;
  std::string face;
  int height = 0;  // as asked for (FontRequest::height)
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  int bkMode = 0;
};

struct RecordedLine {
  POINT from;
  POINT to;
  PenStyle pen;
};

struct RecordedIcon {
  POINT at;
  IconObject icon;
};

enum class PaintOpKind { Fill, Text, Line, Icon };

// Every operation of one window, in order; the vectors below hold each kind.
struct WindowPaintRecord {
  std::vector<PaintOpKind> order;
  std::vector<RecordedFill> fills;
  std::vector<RecordedText> texts;
  std::vector<RecordedLine> lines;
  std::vector<RecordedIcon> icons;
};

class PaintRecorder : public PaintBackend {
 public:
  TEXTMETRIC MeasureFont(const FontRequest& font) override;
  int TextWidth(const FontRequest& font, std::string_view bytes) override;
  void FillRect(HWND window, const RECT& rect, COLORREF color) override;
  void DrawText(HWND window, POINT at, std::string_view bytes, const TextStyle& style) override;
  void DrawLine(HWND window, POINT from, POINT to, const PenStyle& pen) override;
  void DrawIcon(HWND window, POINT at, const IconObject& icon) override;

  // The record of the window (an empty one when nothing was drawn there).
  const WindowPaintRecord& Of(HWND window) const;
  void Clear();
  void Clear(HWND window);

 private:
  WindowPaintRecord& RecordOf(HWND window);
  std::map<HWND, WindowPaintRecord> records_;
};

// The one recorder, installed as the paint backend.
PaintRecorder& InstallPaintRecorder();
