/*
 * Turns LOGFONT records into font requests, picks the face to use, and models text size without a
 * screen. In that model a text's width is FixedCellCount times the average width from
 * FixedCellMetrics.
 */
#include "platform/core/gdi/font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/text/byte_strings.h"

// strnlen stops at LF_FACESIZE because a face name may fill the whole array without a terminator.
FontRequest FontRequestOf(const LOGFONT& font) {
  return FontRequest{
      .face = std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)),
      .height = font.lfHeight,
      .width = font.lfWidth,
      .weight = font.lfWeight,
      .italic = font.lfItalic != 0,
      .underline = font.lfUnderline != 0,
      .charSet = font.lfCharSet,
      .pitchAndFamily = font.lfPitchAndFamily,
  };
}

std::string RealizedFace(std::string_view face, const std::function<bool(std::string_view)>& machineHas) {
  const std::string asked(face);
  if (asked.empty() || lstrcmpi(asked.c_str(), "FixedSys") == 0 || !machineHas(face)) {
    return kFallbackFixedFace;
  }
  return asked;
}

TEXTMETRIC FixedCellMetrics(const FontRequest& font) {
  constexpr long long kLargest = 0x7FFF;
  // Widened first, since the most negative int has no positive counterpart; -20 and 20 both give
  // 20.
  const long long asked = std::llabs(static_cast<long long>(font.height));
  const int height = asked == 0 ? kDefaultFontHeight : static_cast<int>(std::min(asked, kLargest));
  TEXTMETRIC metrics;
  metrics.tmHeight = height;
  metrics.tmAscent = height * 4 / 5;
  // Taking the remainder keeps ascent plus descent equal to the height: 16 gives 12 and 4.
  metrics.tmDescent = height - metrics.tmAscent;
  metrics.tmAveCharWidth = std::max(1, height / 2);
  metrics.tmMaxCharWidth = 2 * metrics.tmAveCharWidth;
  metrics.tmWeight = font.weight == FW_DONTCARE ? FW_NORMAL : font.weight;
  metrics.tmItalic = font.italic ? 1 : 0;
  metrics.tmPitchAndFamily = FIXED_PITCH;
  metrics.tmCharSet = SHIFTJIS_CHARSET;
  return metrics;
}

int FixedCellCount(std::string_view bytes) {
  int cells = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The trail byte is skipped unexamined, as it could itself look like a lead byte.
    if (IsSjisLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) {
      ++i;
      cells += 2;
    } else {
      ++cells;
    }
  }
  return cells;
}
