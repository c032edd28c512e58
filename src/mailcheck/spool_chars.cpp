#include "mailcheck/spool_chars.h"

#include "kanji/decode_header_value.h"
#include "kanji/utf8_text.h"

namespace {

constexpr char kEscape = '\x1b';

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc); }

// ESC, intermediate bytes 0x20-0x2F, one final byte: the length of the
// escape sequence at `at`.
std::size_t EscapeLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (unsigned char)text[end] >= 0x20 && (unsigned char)text[end] <= 0x2f) ++end;
  return end < text.size() ? end + 1 - at : end - at;
}

}  // namespace

// UTF-8 text is walked as EUC is, a byte at a time, no 8-bit byte being ASCII.
SpoolChars::SpoolChars(std::string_view text, int spoolCode)
    : text_(text), spoolCode_(ReadsAsUtf8(text.substr(0, text.find('\0'))) ? kSpoolCodeEuc : spoolCode) {}

std::size_t SpoolChars::Length() const {
  unsigned char c = (unsigned char)text_[position_];
  if (spoolCode_ == kSpoolCodeJis) return c == kEscape ? EscapeLength(text_, position_) : 1;
  if (spoolCode_ == kSpoolCodeEuc) return 1;  // no EUC byte is ASCII
  return IsShiftJisLead(c) && position_ + 1 < text_.size() ? 2 : 1;
}

char SpoolChars::Ascii() const {
  char c = text_[position_];
  if ((unsigned char)c >= 0x80 || c == kEscape) return 0;
  if (spoolCode_ == kSpoolCodeJis && jisShifted_) return 0;
  return c;
}

void SpoolChars::Next() {
  std::size_t length = Length();
  if (spoolCode_ == kSpoolCodeJis && text_[position_] == kEscape && length >= 3) {
    std::string_view sequence = text_.substr(position_, length);
    // ESC $ ... designates kanji, ESC ( B or J ASCII, ESC ( I half-width kana.
    if (sequence[1] == '$') jisShifted_ = true;
    if (sequence[1] == '(') jisShifted_ = sequence[2] != 'B' && sequence[2] != 'J';
  }
  position_ += length;
}
