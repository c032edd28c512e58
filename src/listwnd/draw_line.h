// Drawing one line of the list by the line format.
#pragma once

#include "listwnd/line_format.h"
#include "platform/core/types.h"

namespace listwnd {

// What one line shows: the message number and the three texts (placeholders
// already put in for missing ones), with the widths of their columns.
struct LineContent {
  int number = 0;
  const char* name = "";
  const char* address = "";
  const char* subject = "";
  FieldWidths widths;
};

// Draws the texts and separators of `format` from the left top of `item`,
// one byte per `cell` pixels, in the font, colours and mode `dc` carries.
void DrawFormattedLine(HDC dc, const RECT& item, int cell, const char* format,
                       const LineContent& line);

}  // namespace listwnd
