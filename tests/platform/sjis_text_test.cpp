/*
 * Checks the conversion between Shift-JIS and UTF-8 from three sides. Sound pairs must convert
 * exactly in both directions, broken Shift-JIS must still give readable UTF-8, and text that
 * Shift-JIS cannot express must be refused as a whole. The two tables feed parameterized suites,
 * so a new case is one more row, whose name becomes part of the test's name.
 */
#include "platform/core/text/sjis_text.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

struct Pair {
  const char* name;
  std::string sjis;
  std::string utf8;
};

class SjisText : public ::testing::TestWithParam<Pair> {};

TEST_P(SjisText, ConvertsBothWays) {
  EXPECT_EQ(SjisToUtf8(GetParam().sjis), GetParam().utf8);
  EXPECT_EQ(Utf8ToSjis(GetParam().utf8), GetParam().sjis);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, SjisText,
    ::testing::Values(Pair{"Ascii", "ZUPO - user@host", "ZUPO - user@host"},
                      Pair{"Kanji", "\x8E\x52\x93\x63", "山田"},
                      Pair{"HalfWidthKana", "\xB1\xB2\xB3", "ｱｲｳ"},
                      Pair{"CircledDigit", "\x87\x40", "①"},
                      Pair{"IbmExtension", "\xFB\xFC", "髙"},
                      Pair{"FullWidthTilde", "\x81\x60", "～"},
                      Pair{"Empty", "", ""}),
    CaseName());

struct Broken {
  const char* name;
  std::string sjis;
  std::string utf8;
};

class BrokenSjis : public ::testing::TestWithParam<Broken> {};

// Every byte string shows as something; nothing after a bad byte is lost.
TEST_P(BrokenSjis, ShowsReplacementAndKeepsTheRest) { EXPECT_EQ(SjisToUtf8(GetParam().sjis), GetParam().utf8); }

// The bytes EF BF BD are U+FFFD in UTF-8. A lead byte without a valid second byte is replaced
// alone, so the space after 81 survives. The undefined pair 85 40 is well formed and gives one
// replacement for its two bytes.
INSTANTIATE_TEST_SUITE_P(
    Bytes, BrokenSjis,
    ::testing::Values(Broken{"LeadByteAtEnd", "ab\x82", "ab\xEF\xBF\xBD"},
                      Broken{"LeadByteBeforeSpace", "\x81 x", "\xEF\xBF\xBD x"},
                      Broken{"UndefinedPair", "\x85\x40z", "\xEF\xBF\xBDz"},
                      Broken{"UndefinedSingle", "\x80z", "\xEF\xBF\xBDz"}),
    CaseName());

TEST(Utf8ToSjis, RefusesWhatShiftJisCannotHold) {
  EXPECT_EQ(Utf8ToSjis("€"), std::nullopt);
  // One character that does not fit refuses the whole string; the convertible "abc" is not
  // returned.
  EXPECT_EQ(Utf8ToSjis("abc😀"), std::nullopt);
  EXPECT_EQ(Utf8ToSjis("\xC3"), std::nullopt) << "cut UTF-8";
}

}  // namespace
