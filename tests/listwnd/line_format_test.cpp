/*
 * Checks how a line format is split into elements and how many cells it needs. NextFormatElement
 * hands out one directive or literal byte per call and moves the format pointer on, until it
 * returns false at the end. LineCells adds up the widths of a whole format, taking the longest
 * field widths where the format gives none.
 */
#include "listwnd/line_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

using listwnd::FieldWidths;
using listwnd::FormatElement;
using listwnd::FormatItem;
using listwnd::LineCells;
using listwnd::NextFormatElement;

namespace {

struct WidthCase {
  const char* name;
  const char* format;
  int cells;
};

// Name, address and subject; three different numbers, so that a mixed-up field shows in the sum.
constexpr FieldWidths kLongest{12, 25, 20};

class LineCellsTest : public testing::TestWithParam<WidthCase> {};

TEST_P(LineCellsTest, CountsCellsOfEveryElementPlusOne) {
  EXPECT_EQ(LineCells(GetParam().format, kLongest), GetParam().cells);
}

// The last 1 of each sum is the extra cell, which even the empty format has. A width of 0 counts
// as none given, and a given width wins even when it is the smaller. Each width is capped at 32767
// before adding, so the last case gives 65535, more than a signed 16-bit number holds.
INSTANTIATE_TEST_SUITE_P(
    Formats, LineCellsTest,
    testing::Values(WidthCase{"DefaultFormat", "%n%|%f%|%s", 3 + 1 + 12 + 1 + 20 + 1},
                    WidthCase{"Empty", "", 1},
                    WidthCase{"Literals", "ab:", 4},
                    WidthCase{"AddressDefault", "%a", 26},
                    WidthCase{"ZeroWidthIsDefault", "%0f", 13},
                    WidthCase{"GivenWidthWinsOverLongest", "%4f", 5},
                    WidthCase{"NumberGivenWidth", "%5n", 6},
                    WidthCase{"WideSeparatorCountsItsWidth", "%5|", 6},
                    WidthCase{"UnknownLetter", "%x", 2},
                    WidthCase{"UnknownLetterWithWidth", "%4x", 5},
                    WidthCase{"PercentPercent", "%%", 2},
                    WidthCase{"LonePercentAtEnd", "ab%", 4},
                    WidthCase{"DigitsAtEnd", "%12", 13},
                    WidthCase{"TwoByteLiteralTakesTwoCells", "\x83\x81", 3},
                    WidthCase{"WidthCappedAt32767", "%99999f", 32768},
                    WidthCase{"SeveralCappedWidthsDoNotWrap", "%40000f%40000s", 2 * 32767 + 1}),
    CaseName());

// One element serves all calls, so each call has to set its width anew: the %a of the next test
// must read 0 after the 12 of %12f.
std::vector<FormatElement> Elements(const char* format) {
  std::vector<FormatElement> out;
  FormatElement element;
  while (NextFormatElement(format, element)) out.push_back(element);
  return out;
}

TEST(NextFormatElement, ReadsDirectivesAndLiteralsInOrder) {
  const auto elements = Elements("#%12f|%|%a%3s");
  ASSERT_EQ(elements.size(), 6u);
  EXPECT_EQ(elements[0].item, FormatItem::Literal);
  EXPECT_EQ(elements[0].literal, '#');
  EXPECT_EQ(elements[1].item, FormatItem::Name);
  EXPECT_EQ(elements[1].width, 12);
  EXPECT_EQ(elements[2].item, FormatItem::Literal);
  EXPECT_EQ(elements[2].literal, '|');
  EXPECT_EQ(elements[3].item, FormatItem::Separator);
  EXPECT_EQ(elements[4].item, FormatItem::Address);
  EXPECT_EQ(elements[4].width, 0);
  EXPECT_EQ(elements[5].item, FormatItem::Subject);
  EXPECT_EQ(elements[5].width, 3);
}

// The digits are taken as the width before the end is met; the call after that finds nothing more.
TEST(NextFormatElement, PercentAtEndIsOneOtherDirectiveAndEndsTheFormat) {
  const auto elements = Elements("x%7");
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[1].item, FormatItem::Other);
  EXPECT_EQ(elements[1].width, 7);
}

TEST(NextFormatElement, LettersAreCaseSensitive) {
  for (const FormatElement& e : Elements("%N%F%A%S")) EXPECT_EQ(e.item, FormatItem::Other);
}

}  // namespace
