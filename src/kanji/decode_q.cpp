/*
 * Decodes Q text in one left-to-right pass, where a negative HexValue marks a character that
 * cannot belong to an escape.
 */
#include "kanji/decode_q.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string DecodeQ(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t p = 0; p < text.size(); ++p) {
    char c = text[p];
    if (c == '_') {
      c = ' ';
    } else if (c == '=' && p + 2 < text.size() && HexValue(text[p + 1]) >= 0 && HexValue(text[p + 2]) >= 0) {
      // "=5F" gives 5 * 16 + 15 = 95, an underscore that stays one, since decoded bytes are not
      // examined again.
      c = static_cast<char>(HexValue(text[p + 1]) * 16 + HexValue(text[p + 2]));
      p += 2;
    }
    out.push_back(c);
  }
  return out;
}
