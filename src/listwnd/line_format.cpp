/*
 * Reads the line format element by element and adds up the cells that a line takes.
 * NextFormatElement moves the caller's pointer, so LineCells just calls it until it returns false.
 */
#include "listwnd/line_format.h"

namespace listwnd {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits at `pos`, saturated at kMaxFormatWidth instead of wrapping.
int ReadWidth(const char*& pos) {
  int value = 0;
  for (; IsDigit(*pos); ++pos) {
    value = value * 10 + (*pos - '0');
    // Capping after each digit keeps the next multiplication small: 99999 reaches 9999, then
    // 99999, and becomes 32767.
    if (value > kMaxFormatWidth) value = kMaxFormatWidth;
  }
  return value;
}

FormatItem ItemOfLetter(char letter) {
  switch (letter) {
    case 'n': return FormatItem::Number;
    case 'f': return FormatItem::Name;
    case 'a': return FormatItem::Address;
    case 's': return FormatItem::Subject;
    case '|': return FormatItem::Separator;
    default: return FormatItem::Other;
  }
}

int DefaultCells(FormatItem item, const FieldWidths& longest) {
  switch (item) {
    case FormatItem::Number: return 3;
    case FormatItem::Name: return longest.name;
    case FormatItem::Address: return longest.address;
    case FormatItem::Subject: return longest.subject;
    default: return 1;
  }
}

}  // namespace

bool NextFormatElement(const char*& pos, FormatElement& element) {
  if (*pos == '\0') return false;
  if (*pos != '%') {
    element = {FormatItem::Literal, 0, *pos++};
    return true;
  }
  ++pos;
  const int width = ReadWidth(pos);
  const char letter = *pos;
  // The pointer must stay on the terminator, or the next call would read past the string.
  if (letter != '\0') ++pos;  // a % at the very end ends the format
  element = {ItemOfLetter(letter), width, 0};
  return true;
}

int LineCells(const char* format, const FieldWidths& longest) {
  int count = 0;
  FormatElement element;
  while (NextFormatElement(format, element)) {
    if (element.item == FormatItem::Literal) {
      count += 1;
    } else {
      count += element.width != 0 ? element.width : DefaultCells(element.item, longest);
    }
  }
  return count + 1;
}

}  // namespace listwnd
