/*
 * Looks up multi-letter or symbol spellings by a linear scan of a short table, whose order
 * therefore does not matter.
 */
#include "kanji/usual_spelling.h"

namespace {

struct Spelling {
  char32_t character;
  std::string_view ascii;
};

// No spelling may exceed kLongestUsualSpelling, the room AppendAsCp932 sets aside.
constexpr Spelling kSpellings[] = {
    {0x00A9, "(C)"}, {0x00AE, "(R)"}, {0x00C6, "AE"}, {0x00DF, "ss"}, {0x00E6, "ae"},  {0x0152, "OE"},
    {0x0153, "oe"},  {0x1E9E, "SS"},  {0x2012, "-"},  {0x2013, "-"},  {0x20AC, "EUR"}, {0x2122, "TM"},
};

}  // namespace

std::string_view UsualSpelling(char32_t c) {
  for (const Spelling& spelling : kSpellings) {
    if (spelling.character == c) return spelling.ascii;
  }
  return {};
}
