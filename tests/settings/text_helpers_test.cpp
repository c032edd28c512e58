/*
 * Checks two small text helpers by tables of cases. CompareTail gives 0 when a text ends with the
 * suffix, case included, and 1 when the text is the shorter one. ParseDecimalPrefix reads leading
 * digits into a 16-bit range.
 */
#include "settings/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextHelpers, CompareTailIsZeroOnlyForAMatchingEnd) {
  const struct {
    const char* name;
    const char* text;
    const char* suffix;
    bool matches;
  } cases[] = {
      {"frame file", "MAIL00.ICO", "00.ICO", true},
      {"whole text", "00.ICO", "00.ICO", true},
      {"empty suffix", "abc", "", true},
      {"case differs", "mail00.ico", "00.ICO", false},
      {"other end", "MAIL01.ICO", "00.ICO", false},
      {"text shorter", "0.ICO", "00.ICO", false},
      {"both empty", "", "", true},
      {"reply line end", "+OK 2 320\r\n", "\r\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareTail(c.text, c.suffix) == 0, c.matches) << c.name;
  EXPECT_EQ(CompareTail("ab", "abc"), 1);
}

TEST(TextHelpers, CompareTailJudgesTextsBeyondSixteenBitLengths) {
  // Cut to sixteen bits, the length 65541 would be 5, and the suffix length 65537 below would be
  // 1, the same as "a".
  const std::string text = std::string(65536, 'a') + "\r\n.\r\n";
  EXPECT_EQ(CompareTail(text.c_str(), "\r\n.\r\n"), 0);
  EXPECT_NE(CompareTail(text.c_str(), "b\r\n.\r\n"), 0);
  const std::string suffix = std::string(65537, 'a');
  EXPECT_EQ(CompareTail("a", suffix.c_str()), 1);
}

TEST(TextHelpers, ParseDecimalPrefix) {
  // Reading stops at the first character that is not a digit, signs and blanks included, so 0 can
  // also mean no number. Larger values wrap: 65547 - 65536 = 11.
  const struct {
    const char* name;
    const char* text;
    unsigned expected;
  } cases[] = {
      {"count", "12 3456", 12},     {"digits up to a letter", "20n", 20},
      {"no digit", "n", 0},         {"empty", "", 0},
      {"no sign", "-5", 0},         {"no blank", " 5", 0},
      {"largest", "65535", 65535},  {"wraps", "65536", 0},
      {"wraps again", "65547", 11}, {"leading zeros", "007", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDecimalPrefix(c.text), c.expected) << c.name;
}

}  // namespace
