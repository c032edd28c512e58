/*
 * Maps an accented letter to its base letter through fixed tables. Two dense strings cover the
 * Latin blocks and are indexed by the distance from their first code point; a sorted list of pairs
 * covers Greek and Cyrillic, where letters are sparser. UnaccentedLetter tries them in turn, and 0
 * means no base letter throughout. The three ranges do not overlap, so at most one table can
 * answer.
 */
#include "kanji/unaccented_letter.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// One character per code point from the block's first; "." has no base letter.
constexpr char32_t kLatinFirst = 0x00C0;
// Position is meaning here: each full row holds 32 characters, and one too many or too few shifts
// every letter after it. U+00E9 is 0x29 = 41 places from U+00C0, so it is place 9 of the second
// row, "e".
constexpr std::string_view kLatin =
    "AAAAAA.CEEEEIIII.NOOOOO.OUUUUY.."  // U+00C0
    "aaaaaa.ceeeeiiii.nooooo.ouuuuy.y"  // U+00E0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"  // U+0100
    "GgGgHhHhIiIiIiIiIi..JjKk.LlLlLl."  // U+0120
    ".LlNnNnNn...OoOoOo..RrRrRrSsSsSs"  // U+0140
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz."  // U+0160
    "b......................I........"  // U+0180
    "Oo.............Uu....Zz........."  // U+01A0
    ".............AaIiOoUuUuUuUuUu.Aa"  // U+01C0
    "Aa..GgGgKkOoOo..j...Gg..NnAa...."  // U+01E0
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh"  // U+0200
    "......AaEeOoOoOoOoYy......ACc.T."  // U+0220
    "......EeJj..RrYy";                 // U+0240

constexpr char32_t kLatinAdditionalFirst = 0x1E00;
// Indexed the same way from U+1E00: U+1EA1 is 161 places on, place 1 of the sixth row, "a". The
// table ends at U+1EF9.
constexpr std::string_view kLatinAdditional =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFf"  // U+1E00
    "GgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"  // U+1E20
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRr"  // U+1E40
    "SsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"  // U+1E60
    "WwWwWwWwWwXxXxYyZzZzZzhtwy......"  // U+1E80
    "AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"  // U+1EA0
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOo"  // U+1EC0
    "OoOoUuUuUuUuUuUuUuYyYyYyYy";       // U+1EE0

// One accented letter and its base. An array of these must stay in ascending order of accented,
// because it is searched by bisection.
struct Pair {
  char32_t accented;
  char32_t base;
};

// Greek with tonos or dialytika, Cyrillic with breve, diaeresis or accents
// (Ё and Й are CP932 characters of their own and never come here).
constexpr Pair kGreekCyrillic[] = {
    {0x0386, 0x0391}, {0x0388, 0x0395}, {0x0389, 0x0397}, {0x038A, 0x0399}, {0x038C, 0x039F},
    {0x038E, 0x03A5}, {0x038F, 0x03A9}, {0x0390, 0x03B9}, {0x03AA, 0x0399}, {0x03AB, 0x03A5},
    {0x03AC, 0x03B1}, {0x03AD, 0x03B5}, {0x03AE, 0x03B7}, {0x03AF, 0x03B9}, {0x03B0, 0x03C5},
    {0x03CA, 0x03B9}, {0x03CB, 0x03C5}, {0x03CC, 0x03BF}, {0x03CD, 0x03C5}, {0x03CE, 0x03C9},
    {0x0400, 0x0415}, {0x0403, 0x0413}, {0x040C, 0x041A}, {0x040D, 0x0418}, {0x040E, 0x0423},
    {0x0450, 0x0435}, {0x0453, 0x0433}, {0x045C, 0x043A}, {0x045D, 0x0438}, {0x045E, 0x0443},
    {0x04C1, 0x0416}, {0x04C2, 0x0436}, {0x04D0, 0x0410}, {0x04D1, 0x0430}, {0x04D2, 0x0410},
    {0x04D3, 0x0430}, {0x04D6, 0x0415}, {0x04D7, 0x0435}, {0x04DC, 0x0416}, {0x04DD, 0x0436},
    {0x04DE, 0x0417}, {0x04DF, 0x0437}, {0x04E2, 0x0418}, {0x04E3, 0x0438}, {0x04E4, 0x0418},
    {0x04E5, 0x0438}, {0x04E6, 0x041E}, {0x04E7, 0x043E}, {0x04EC, 0x042D}, {0x04ED, 0x044D},
    {0x04EE, 0x0423}, {0x04EF, 0x0443}, {0x04F0, 0x0423}, {0x04F1, 0x0443}, {0x04F2, 0x0423},
    {0x04F3, 0x0443}, {0x04F4, 0x0427}, {0x04F5, 0x0447}, {0x04F8, 0x042B}, {0x04F9, 0x044B},
};

// Gives 0 both for a character outside the block and for a "." inside it, so the caller can simply
// go on to the next table.
char32_t FromBlock(std::string_view block, char32_t first, char32_t c) {
  if (c < first || c - first >= block.size()) return 0;
  char base = block[c - first];
  return base == '.' ? 0 : static_cast<char32_t>(base);
}

}  // namespace

char32_t UnaccentedLetter(char32_t c) {
  if (char32_t base = FromBlock(kLatin, kLatinFirst, c)) return base;
  if (char32_t base = FromBlock(kLatinAdditional, kLatinAdditionalFirst, c)) return base;
  // lower_bound stops at the first entry not below c, which may be a different letter: U+0387
  // lands on U+0388. Hence the comparison with c below, after the check for the end.
  const Pair* it = std::lower_bound(std::begin(kGreekCyrillic), std::end(kGreekCyrillic), c,
                                    [](const Pair& pair, char32_t key) { return pair.accented < key; });
  return it != std::end(kGreekCyrillic) && it->accented == c ? it->base : 0;
}
