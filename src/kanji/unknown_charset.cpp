/*
 * Makes the best of text whose charset is unknown: the whole is taken as UTF-8 if it reads so,
 * else it is cut at its 8-bit bytes.
 */
#include "kanji/unknown_charset.h"

#include "kanji/charset_to_cp932.h"
#include "kanji/iso_2022_jp.h"
#include "kanji/utf8_text.h"

namespace {

constexpr char kGeta[] = "\x81\xAC";  // 〓

std::size_t NextEightBitByte(std::string_view text, std::size_t from) {
  while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80u) ++from;
  return from;
}

}  // namespace

std::string UnknownCharsetToSjis(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (ReadsAsUtf8(text)) return CharsetToCp932(text, "UTF-8");
  std::string out;
  for (std::size_t p = 0;;) {
    std::size_t eightBit = NextEightBitByte(text, p);
    // Each run is converted afresh from one-byte mode, so a two-byte mode does not continue past a
    // 〓.
    out += Iso2022JpToSjis(text.substr(p, eightBit - p), "ISO-2022-JP");
    if (eightBit == text.size()) return out;
    out += kGeta;
    p = eightBit + 1;
  }
}
