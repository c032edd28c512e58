#include "listwnd/draw_line.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/gdi/gdi.h"
#include "platform/core/gdi/owned_handles.h"

namespace listwnd {
namespace {

// Every text passes a 256-byte buffer on its way to the screen.
constexpr int kMaxShownBytes = 255;
// Nothing further from the line's start is ever seen: window sizes and the
// list's horizontal extent are 16-bit.
constexpr int kMaxLinePixels = 32767;

void DrawCut(HDC dc, int x, int y, const char* text, int width) {
  const int length = std::min({int(std::strlen(text)), width, kMaxShownBytes});
  if (length > 0) TextOut(dc, x, y, text, length);
}

// The number right-aligned in `width` characters (a longer number stays
// whole), of which no more than the buffer's bytes are kept.
std::string RightAligned(int number, int width) {
  std::string digits = std::to_string(number);
  const int pad = std::min(width - int(digits.size()), kMaxShownBytes);
  if (pad > 0) digits.insert(0, std::size_t(pad), ' ');
  return digits;
}

void DrawSeparator(HDC dc, int x, const RECT& item) {
  const OwnedGdiObject pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  HGDIOBJ previous = SelectObject(dc, pen.get());
  MoveToEx(dc, x, item.top, nullptr);
  LineTo(dc, x, item.bottom);
  SelectObject(dc, previous);
}

const char* TextOf(FormatItem item, const LineContent& line) {
  switch (item) {
    case FormatItem::Name: return line.name;
    case FormatItem::Address: return line.address;
    default: return line.subject;
  }
}

int WidthOf(FormatItem item, const FieldWidths& widths) {
  switch (item) {
    case FormatItem::Name: return widths.name;
    case FormatItem::Address: return widths.address;
    default: return widths.subject;
  }
}

}  // namespace

void DrawFormattedLine(HDC dc, const RECT& item, int cell, const char* format,
                       const LineContent& line) {
  const int x0 = item.left;
  const int y = item.top;
  const int half = cell / 2;
  int offset = 0;
  FormatElement element;
  while (offset <= kMaxLinePixels && NextFormatElement(format, element)) {
    switch (element.item) {
      case FormatItem::Literal:
        TextOut(dc, x0 + offset, y, &element.literal, 1);
        offset += cell;
        break;
      case FormatItem::Name:
      case FormatItem::Address:
      case FormatItem::Subject: {
        const int w = element.width != 0 ? element.width : WidthOf(element.item, line.widths);
        DrawCut(dc, x0 + offset, y, TextOf(element.item, line), w);
        offset += w * cell;
        break;
      }
      case FormatItem::Number: {
        const int w = element.width != 0 ? element.width : 3;
        DrawCut(dc, x0 + offset, y, RightAligned(line.number, w).c_str(), w);
        offset += w * cell;
        break;
      }
      case FormatItem::Separator:
        DrawSeparator(dc, x0 + offset + half, item);
        offset += cell;
        break;
      case FormatItem::Other:
        break;
    }
  }
}

}  // namespace listwnd
