/*
 * Turns base64 letters into bytes through a 256-entry table built at compile time, collecting 24
 * bits before it writes three bytes.
 */
#include "kanji/decode_base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> MakeValueTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (int i = 0; i < 26; ++i) {
    table['A' + i] = static_cast<std::int8_t>(i);
    table['a' + i] = static_cast<std::int8_t>(26 + i);
  }
  for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<std::int8_t>(52 + i);
  table['+'] = 62;
  table['/'] = 63;
  return table;
}

constexpr std::array<std::int8_t, 256> kValues = MakeValueTable();

}  // namespace

// Six bits per letter gathered into groups of four; a group cut short by "="
// or by the end gives the whole bytes its letters hold.
std::string DecodeBase64(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t bits = 0;
  int letters = 0;
  for (char c : text) {
    if (c == '\0' || c == '=') break;
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    std::int8_t value = kValues[static_cast<unsigned char>(c)];
    if (value == kNotInAlphabet) continue;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    if (++letters == 4) {
      out += static_cast<char>(bits >> 16);
      out += static_cast<char>(bits >> 8);
      out += static_cast<char>(bits);
      bits = 0;
      letters = 0;
    }
  }
  // Two letters hold 12 bits, so the shift is 4; three hold 18, so it is 10 and the second byte
  // follows at 2. "TWE=" gives 79236, hence 77 and 97, "Ma". A lone letter has only six bits and
  // gives nothing.
  if (letters >= 2) out += static_cast<char>(bits >> (6 * letters - 8));
  if (letters == 3) out += static_cast<char>(bits >> 2);
  return out;
}
