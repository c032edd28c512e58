// The line format language of the list window: literals, separators and the
// fields of a message, each in fixed-width character cells.
#pragma once

struct MailCheck;

namespace listwnd {

enum class FormatItem {
  Literal,    // one byte drawn in one cell
  Number,     // %n: message number, right-aligned
  Name,       // %f: sender name
  Address,    // %a: sender address
  Subject,    // %s: subject
  Separator,  // %|: vertical line through the middle of one cell
  Other,      // % with any other letter, or a % at the end: draws nothing
};

// Widths written into the format are capped here, so they stay 16-bit.
constexpr int kMaxFormatWidth = 32767;

struct FormatElement {
  FormatItem item = FormatItem::Literal;
  int width = 0;      // the digits after %; 0 means the letter's default
  char literal = 0;   // the byte of a Literal
};

// Reads the element at `pos` and moves `pos` past it; false at the end of
// the format.
bool NextFormatElement(const char*& pos, FormatElement& element);

// Longest sender name, address and subject of a check, in bytes.
struct FieldWidths {
  int name = 0;
  int address = 0;
  int subject = 0;
};

// Cells of one line laid out by `format`, one more than its elements add up to.
int LineCells(const char* format, const FieldWidths& longest);

}  // namespace listwnd

// Cells of one line by the Format setting and the check's longest texts.
int FormatLineWidth(const MailCheck* check);
