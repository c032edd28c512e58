// Walking raw header text character by character in the spool's kanji code,
// so that the bytes of a kanji are never read as ASCII syntax ('"', '\\',
// '<'): a Shift-JIS trail byte may be 0x5C, and JIS kanji are ASCII bytes.
#pragma once

#include <cstddef>
#include <string_view>

class SpoolChars {
 public:
  SpoolChars(std::string_view text, int spoolCode);

  bool AtEnd() const { return position_ >= text_.size(); }
  std::size_t Position() const { return position_; }
  // The byte here when it stands for itself as ASCII, else 0 (a byte of a
  // kanji, of an escape sequence, or of 8-bit text).
  char Ascii() const;
  // The byte length of the character here.
  std::size_t Length() const;
  void Next();

 private:
  std::string_view text_;
  int spoolCode_;
  std::size_t position_ = 0;
  bool jisShifted_ = false;  // JIS: after ESC $ or ESC ( I, before ESC ( B/J
};
