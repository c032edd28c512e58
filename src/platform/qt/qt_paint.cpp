#include "platform/qt/qt_paint.h"

#include <QPainter>

#include "platform/core/text/byte_strings.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_icon.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/surface.h"

namespace {

QColor ColorOf(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

Qt::PenStyle PenStyleOf(int style) {
  switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// Paints on the window's surface and shows the changed part.
template <typename Paint>
void OnSurface(HWND window, const QRect& changed, Paint paint) {
  Surface* surface = SurfaceOf(window);
  if (!surface) return;
  {
    QPainter painter(&surface->Picture());
    paint(painter);
  }
  surface->update(changed);
}

}  // namespace

TEXTMETRIC QtPaint::MeasureFont(const FontRequest& font) { return QtFontMetrics(font); }

int QtPaint::TextWidth(const FontRequest& font, std::string_view bytes) {
  return FixedCellCount(bytes) * QtFontMetrics(font).tmAveCharWidth;
}

void QtPaint::FillRect(HWND window, const RECT& rect, COLORREF color) {
  const QRect area(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  OnSurface(window, area, [&](QPainter& painter) { painter.fillRect(area, ColorOf(color)); });
}

// Every character stands in its own cells, one for a half-width byte and two
// for a two-byte character, so lines line up as the program measured them.
void QtPaint::DrawText(HWND window, POINT at, std::string_view bytes, const TextStyle& style) {
  const TEXTMETRIC metrics = QtFontMetrics(style.font);
  const int cell = metrics.tmAveCharWidth;
  const QRect area(at.x, at.y, FixedCellCount(bytes) * cell, metrics.tmHeight);
  OnSurface(window, area, [&](QPainter& painter) {
    if (style.bkMode == OPAQUE) painter.fillRect(area, ColorOf(style.bkColor));
    painter.setFont(QtFontOf(style.font));
    painter.setPen(ColorOf(style.textColor));
    int x = at.x;
    for (std::size_t i = 0; i < bytes.size();) {
      const bool pair = IsSjisLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size();
      const std::size_t length = pair ? 2 : 1;
      const QString character = ToQt(bytes.substr(i, length));
      if (character != QStringLiteral(" ")) {
        // A glyph stays in its cells: a lone byte of a two-byte character
        // shows a full-width mark that would reach over the next one.
        painter.save();
        painter.setClipRect(QRect(x, at.y, int(length) * cell, metrics.tmHeight), Qt::IntersectClip);
        painter.drawText(x, at.y + metrics.tmAscent, character);
        painter.restore();
      }
      x += static_cast<int>(length) * cell;
      i += length;
    }
  });
}

void QtPaint::DrawLine(HWND window, POINT from, POINT to, const PenStyle& pen) {
  if (from.x == to.x && from.y == to.y) return;
  const QRect area = QRect(QPoint(from.x, from.y), QPoint(to.x, to.y)).normalized().adjusted(-pen.width, -pen.width, pen.width, pen.width);
  OnSurface(window, area, [&](QPainter& painter) {
    QPen line(ColorOf(pen.color));
    line.setWidth(std::max(1, pen.width));
    line.setStyle(PenStyleOf(pen.style));
    painter.setPen(line);
    // The end point itself is not drawn.
    const int dx = to.x == from.x ? 0 : (to.x > from.x ? -1 : 1);
    const int dy = to.y == from.y ? 0 : (to.y > from.y ? -1 : 1);
    painter.drawLine(from.x, from.y, to.x + dx, to.y + dy);
  });
}

void QtPaint::DrawIcon(HWND window, POINT at, const IconObject& icon) {
  const QRect area(at.x, at.y, ICON_SIZE, ICON_SIZE);
  OnSurface(window, area, [&](QPainter& painter) { painter.drawImage(at.x, at.y, ImageOfIcon(icon)); });
}
