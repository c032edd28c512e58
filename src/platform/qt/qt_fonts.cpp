/*
 * Turns font requests into Qt fonts and measures them. QtFontOf looks a request up in a cache and
 * calls MakeFont on a miss; QtFontMetrics goes through QtFontOf, so text is measured with the very
 * font it is drawn in. The dialog and caption fonts bypass the cache. The font database needs a
 * running Qt GUI application, so nothing here may be called before one exists.
 */
#include "platform/qt/qt_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/qt/qt_text.h"

namespace {

constexpr const char* kUiFace = "IPAPGothic";
constexpr int kDialogPixels = 16;
constexpr int kIconCaptionPixels = 12;
constexpr int kLargestPixels = 512;

using FontKey = std::tuple<std::string, int, int, bool, bool>;

// Entries are never removed; the map grows with the number of distinct requests.
std::map<FontKey, QFont>& FontCache() {
  static std::map<FontKey, QFont> cache;
  return cache;
}

QFont MakeFont(const FontRequest& request) {
  QFont font(ToQt(RealizedFace(request.face, MachineHasFace)));
  font.setStyleHint(QFont::TypeWriter);
  // Rounds down to tens, then clamps to 100..900: 705 gives 700, 95 gives 100. FW_DONTCARE leaves
  // Qt's default weight.
  if (request.weight != FW_DONTCARE) font.setWeight(QFont::Weight(std::clamp(request.weight / 10 * 10, 100, 900)));
  font.setItalic(request.italic);
  font.setUnderline(request.underline);
  const int asked = std::clamp(std::abs(request.height), 0, kLargestPixels);
  if (asked == 0) {
    font.setPixelSize(kDefaultFontHeight);
  } else if (request.height < 0) {
    font.setPixelSize(asked);
  } else {
    // The largest pixel size whose cell still fits the asked height.
    int pixels = asked;
    // Shrinks from the asked height: if 16 pixels give a cell 19 high, the size drops until the
    // cell is at most 16. It stops at 1, as Qt refuses a pixel size of 0.
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > asked) font.setPixelSize(--pixels);
  }
  return font;
}

}  // namespace

bool MachineHasFace(std::string_view face) {
  // Read once, so a font installed while the program runs is not noticed.
  static const QStringList families = QFontDatabase::families();
  return families.contains(ToQt(face), Qt::CaseInsensitive);
}

bool IsFixedPitchFamily(const QString& family) {
  if (QFontDatabase::isFixedPitch(family)) return true;
  QFont font(family);
  font.setPixelSize(32);
  const QFontMetrics metrics(font);
  const int cell = metrics.horizontalAdvance(QLatin1Char('0'));
  // Narrow, wide and punctuation characters must all advance as far as the digit 0; one mismatch
  // makes the family proportional.
  for (const QChar c : QStringLiteral("iWm.A")) {
    if (metrics.horizontalAdvance(c) != cell) return false;
  }
  return true;
}

QFont QtFontOf(const FontRequest& request) {
  // Holds the request fields MakeFont reads. A further field used there must join the key, or
  // differing requests would share a font.
  const FontKey key{request.face, request.height, request.weight, request.italic, request.underline};
  auto found = FontCache().find(key);
  if (found == FontCache().end()) found = FontCache().emplace(key, MakeFont(request)).first;
  return found->second;
}

TEXTMETRIC QtFontMetrics(const FontRequest& request) {
  const QFont font = QtFontOf(request);
  const QFontMetrics metrics(font);
  TEXTMETRIC tm;
  tm.tmAscent = metrics.ascent();
  tm.tmDescent = metrics.descent();
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // The part of the cell beyond the character height: ascent 14 and descent 4 at 16 pixels give 2.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
  tm.tmExternalLeading = std::max(0, metrics.leading());
  tm.tmAveCharWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
  tm.tmMaxCharWidth = 2 * tm.tmAveCharWidth;
  tm.tmWeight = request.weight == FW_DONTCARE ? FW_NORMAL : request.weight;
  tm.tmItalic = request.italic ? 1 : 0;
  tm.tmPitchAndFamily = FIXED_PITCH;
  tm.tmCharSet = SHIFTJIS_CHARSET;
  return tm;
}

QFont DialogFont() {
  QFont font(MachineHasFace(kUiFace) ? kUiFace : kFallbackFixedFace);
  font.setPixelSize(kDialogPixels);
  return font;
}

QFont IconCaptionFont() {
  QFont font = DialogFont();
  font.setPixelSize(kIconCaptionPixels);
  return font;
}

int DialogBaseUnitXOf(const QFont& font) {
  // The average width of the Latin letters, rounded.
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int width = QFontMetrics(font).horizontalAdvance(letters);
  // There are 52 letters, so dividing by 26 gives twice the average, and adding 1 before halving
  // rounds it: a width of 390 gives 15, then 8.
  return std::max(1, (width / 26 + 1) / 2);
}

int DialogBaseUnitYOf(const QFont& font) { return std::max(1, QFontMetrics(font).height()); }
