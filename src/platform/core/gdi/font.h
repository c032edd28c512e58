// What a font handle asks for, and the fixed-cell font model: one half-width
// byte is one cell, one two-byte Shift-JIS character two cells.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/gdi/gdi.h"

struct FontRequest {
  std::string face;  // as asked for; the backend maps it to a font it has
  int height = 0;    // as in LOGFONT: > 0 cell height, < 0 character height, 0 default
  int width = 0;
  int weight = FW_DONTCARE;
  bool italic = false;
  bool underline = false;
  BYTE charSet = DEFAULT_CHARSET;
  BYTE pitchAndFamily = DEFAULT_PITCH;
};

FontRequest FontRequestOf(const LOGFONT& font);

// The fixed-pitch Japanese face that stands in for "FixedSys" and for every
// face the machine lacks.
constexpr const char* kFallbackFixedFace = "IPAGothic";

// The face a backend realises for the asked one: the asked face when the
// machine has it, else kFallbackFixedFace; "FixedSys" (any letter case) and
// an empty face always fall back.
std::string RealizedFace(std::string_view face, const std::function<bool(std::string_view)>& machineHas);

constexpr int kDefaultFontHeight = 16;

// Metrics by the cell model: height |height| (16 when 0), cell height/2,
// ascent four fifths of the height, no leading.
TEXTMETRIC FixedCellMetrics(const FontRequest& font);

// Cells the bytes take: a Shift-JIS lead byte and its trail byte count as two,
// every other byte as one (a lead byte at the very end counts as one).
int FixedCellCount(std::string_view bytes);
