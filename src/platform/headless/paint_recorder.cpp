/*
 * Measures text by arithmetic and stores drawing calls instead of painting them. Each drawing
 * method finds its window's record through RecordOf, then appends the kind to `order` and the
 * details to the vector of that kind. Readers get the result through Of, and records pile up until
 * Clear.
 */
#include "platform/headless/paint_recorder.h"


TEXTMETRIC PaintRecorder::MeasureFont(const FontRequest& font) { return FixedCellMetrics(font); }

int PaintRecorder::TextWidth(const FontRequest& font, std::string_view bytes) {
  // With 5 cells and an average width of 8 the result is 40.
  return FixedCellCount(bytes) * FixedCellMetrics(font).tmAveCharWidth;
}

void PaintRecorder::FillRect(HWND window, const RECT& rect, COLORREF color) {
  WindowPaintRecord& record = RecordOf(window);
  // Both vectors must grow together: after Fill, Text, Fill the second Fill in `order` is
  // fills[1].
  record.order.push_back(PaintOpKind::Fill);
  record.fills.push_back(RecordedFill{rect, color});
}

void PaintRecorder::DrawText(HWND window, POINT at, std::string_view bytes, const TextStyle& style) {
  WindowPaintRecord& record = RecordOf(window);
  record.order.push_back(PaintOpKind::Text);
  // The bytes are copied, as the view need not outlive the call.
  record.texts.push_back(RecordedText{at, std::string(bytes), style.font.face, style.font.height,
                                      style.textColor, style.bkColor, style.bkMode});
}

void PaintRecorder::DrawLine(HWND window, POINT from, POINT to, const PenStyle& pen) {
  WindowPaintRecord& record = RecordOf(window);
  record.order.push_back(PaintOpKind::Line);
  record.lines.push_back(RecordedLine{from, to, pen});
}

void PaintRecorder::DrawIcon(HWND window, POINT at, const IconObject& icon) {
  WindowPaintRecord& record = RecordOf(window);
  record.order.push_back(PaintOpKind::Icon);
  record.icons.push_back(RecordedIcon{at, icon});
}

const WindowPaintRecord& PaintRecorder::Of(HWND window) const {
  // Shared and static, so the returned reference stays valid and looking up an undrawn window adds
  // no entry.
  static const WindowPaintRecord nothing;
  auto found = records_.find(window);
  return found == records_.end() ? nothing : found->second;
}

void PaintRecorder::Clear() { records_.clear(); }
void PaintRecorder::Clear(HWND window) { records_.erase(window); }

// Creates the record on first drawing.
WindowPaintRecord& PaintRecorder::RecordOf(HWND window) { return records_[window]; }

PaintRecorder& InstallPaintRecorder() {
  // The same object on every call, with earlier records kept until cleared.
  static PaintRecorder recorder;
  SetPaintBackend(&recorder);
  return recorder;
}
