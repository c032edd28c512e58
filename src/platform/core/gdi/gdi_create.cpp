// Creating and deleting fonts, brushes and pens; the stock objects.
#include <array>

#include "platform/core/gdi/gdi.h"
#include "platform/core/gdi/internal/gdi_objects.h"

namespace {

GdiObject FontObject(FontRequest font) {
  GdiObject object;
  object.kind = GdiKind::Font;
  object.font = std::move(font);
  return object;
}

GdiObject BrushObject(COLORREF color) {
  GdiObject object;
  object.kind = GdiKind::Brush;
  object.color = color;
  return object;
}

GdiObject PenObject(int style, int width, COLORREF color) {
  GdiObject object;
  object.kind = GdiKind::Pen;
  object.pen = PenStyle{style, width, color};
  return object;
}

GdiObject StockObject(int which) {
  switch (which) {
    case WHITE_BRUSH: return BrushObject(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return BrushObject(RGB(192, 192, 192));
    case GRAY_BRUSH: return BrushObject(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return BrushObject(RGB(64, 64, 64));
    case BLACK_BRUSH: return BrushObject(RGB(0, 0, 0));
    // A hollow brush is still of kind Brush, so it can be selected and passed to FillRect, which
    // then succeeds without drawing.
    case NULL_BRUSH: {
      GdiObject hollow = BrushObject(0);
      hollow.hollow = true;
      return hollow;
    }
    case WHITE_PEN: return PenObject(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN: return PenObject(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN: return PenObject(PS_NULL, 1, 0);
    case SYSTEM_FONT: return FontObject(FontRequest{.face = "System"});
    case SYSTEM_FIXED_FONT:
    default: return FontObject(FontRequest{.face = "FixedSys", .pitchAndFamily = FIXED_PITCH});
  }
}

}  // namespace

// Escapement, orientation, strike-out, precisions and quality are accepted but dropped, since
// FontRequest has no place for them. A null face becomes an empty one, which RealizedFace turns
// into the fallback face.
HFONT CreateFont(int height, int width, int /*escapement*/, int /*orientation*/, int weight,
                 BYTE italic, BYTE underline, BYTE /*strikeOut*/, BYTE charSet,
                 BYTE /*outPrecision*/, BYTE /*clipPrecision*/, BYTE /*quality*/,
                 BYTE pitchAndFamily, const char* face) {
  return AddGdiObject(FontObject(FontRequest{
      .face = face ? face : "",
      .height = height,
      .width = width,
      .weight = weight,
      .italic = italic != 0,
      .underline = underline != 0,
      .charSet = charSet,
      .pitchAndFamily = pitchAndFamily,
  }));
}

// The fields are copied into a request, so the record may go away after the call.
HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  return AddGdiObject(FontObject(FontRequestOf(*font)));
}

HBRUSH CreateSolidBrush(COLORREF color) { return AddGdiObject(BrushObject(color)); }

HPEN CreatePen(int style, int width, COLORREF color) {
  return AddGdiObject(PenObject(style, width, color));
}

HGDIOBJ GetStockObject(int which) {
  // The array is indexed by the stock numbers themselves, 0 to 16; numbers without an object, such
  // as 9 to 12, keep a null handle.
  constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;
  // Built on the first call and kept, so each stock number gives the same handle for the whole
  // run.
  static const std::array<HGDIOBJ, kStockCount> stock = [] {
    std::array<HGDIOBJ, kStockCount> made{};
    for (int which : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                      WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT, SYSTEM_FIXED_FONT}) {
      GdiObject object = StockObject(which);
      // Has to be set before the object is moved into the table on the next line.
      object.stock = true;
      made[which] = AddGdiObject(std::move(object));
    }
    return made;
  }();
  // The range is tested before indexing, so negative or large numbers give null.
  return which >= 0 && which < kStockCount ? stock[which] : nullptr;
}

// Removal is tried first. If it is refused but the handle is still found, the object is a stock
// one and the call counts as a success; a handle that is not found gives FALSE. Contexts that have
// the object selected are not touched: drawing falls back to a stock object for them.
BOOL DeleteObject(HGDIOBJ object) {
  // A stock object stays; an unknown handle is reported, not touched.
  return RemoveGdiObject(object) || FindGdiObject(object) ? TRUE : FALSE;
}
