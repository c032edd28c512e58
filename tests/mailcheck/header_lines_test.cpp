/*
 * Runs tables of literal inputs through three header functions: NextHeaderLine cuts a block into
 * unfolded lines, SplitSender divides a From value into name and address, and FieldValue matches a
 * line against a field name and returns what follows the colon. Each table has a row struct, a
 * fixture and one TEST_P body. NextHeaderLine keeps its place in the caller's position, which
 * AllLines carries from call to call and a separate test checks directly.
 */
#include "mailcheck/header_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "kanji/decode_header_value.h"
#include "support/case_name.h"

namespace {

// The loop ends on an absent result, not on an empty one: a blank line comes back as a present ""
// and is kept, so "A\r\n\r\n B\r\n" gives three entries.
std::vector<std::string> AllLines(std::string_view block) {
  std::vector<std::string> lines;
  std::size_t position = 0;
  while (auto line = NextHeaderLine(block, position)) lines.push_back(*line);
  return lines;
}

struct LinesCase {
  const char* name;
  std::string_view block;
  std::vector<std::string> lines;
};

class NextHeaderLineTest : public testing::TestWithParam<LinesCase> {};

TEST_P(NextHeaderLineTest, CutsAndUnfolds) {
  EXPECT_EQ(AllLines(GetParam().block), GetParam().lines);
}

// CR CR LF counts as one line end, but CR CR before another byte counts as two, hence the empty
// line between A and B. A fold turns just one blank into a space, so a tab and two spaces before b
// leave three spaces. StopsAtNul gives its length because a view made from the bare literal would
// end before the NUL.
INSTANTIATE_TEST_SUITE_P(
    Blocks, NextHeaderLineTest,
    testing::Values(
        LinesCase{"CrLfLines", "+OK\r\nFrom: a\r\n\r\n.\r\n", {"+OK", "From: a", "", "."}},
        LinesCase{"BareLf", "A\nB\n", {"A", "B"}},
        LinesCase{"CrCrLf", "+OK\r\r\nSubject: s\r\r\n\r\r\n.\r\r\n", {"+OK", "Subject: s", "", "."}},
        LinesCase{"LoneCrEndsTheLineAndKeepsTheNextByte", "A\rB\r\n", {"A", "B"}},
        LinesCase{"CrCrThenOtherIsTwoLineEnds", "A\r\rB\r\n", {"A", "", "B"}},
        LinesCase{"TabFoldJoinsWithOneSpace", "Subject: one\r\n\ttwo\r\n", {"Subject: one two"}},
        LinesCase{"SpaceFoldJoinsWithOneSpace", "Subject: one\r\n two\r\n", {"Subject: one two"}},
        LinesCase{"FurtherBlanksStay", "S: a\r\n\t  b\r\n   c\r\n", {"S: a   b   c"}},
        LinesCase{"FoldsAfterEveryLineEnd", "X: 1\r\n\t2\n 3\r\r\n 4\r 5\r\n", {"X: 1 2 3 4 5"}},
        LinesCase{"EmptyLineIsNeverContinued", "A\r\n\r\n B\r\n", {"A", "", " B"}},
        LinesCase{"LastLineWithoutEndIsDropped", "A\r\nB", {"A"}},
        LinesCase{"CrAtTheVeryEnd", "A\r", {"A"}},
        LinesCase{"StopsAtNul", std::string_view("A\r\nB\0C\r\n", 9), {"A"}},
        LinesCase{"Empty", "", {}}),
    CaseName());

// The call must consume the continuation too: 7 bytes of text, CR LF, 5 bytes of " cont" and CR CR
// LF put position at 17, the S of Subject.
TEST(NextHeaderLineTest, PositionStandsOnTheNextPhysicalLine) {
  std::string_view block = "From: x\r\n cont\r\r\nSubject: y\r\n";
  std::size_t position = 0;
  ASSERT_TRUE(NextHeaderLine(block, position));
  EXPECT_EQ(block.substr(position), "Subject: y\r\n");
}

struct SenderCase {
  const char* name;
  std::string_view from;
  std::string senderName;
  std::string address;
  int spoolCode = kSpoolCodeJis;
};

class SplitSenderTest : public testing::TestWithParam<SenderCase> {};

TEST_P(SplitSenderTest, Splits) {
  Sender s = SplitSender(GetParam().from, GetParam().spoolCode);
  EXPECT_EQ(s.name, GetParam().senderName);
  EXPECT_EQ(s.address, GetParam().address);
}

// With no text before the bracket, the value without its outer blanks serves as the name. The
// spool code matters because in Shift_JIS the backslash after 0x95 is the second half of a
// character; taken as an escape, it would swallow the closing quote.
INSTANTIATE_TEST_SUITE_P(
    Values, SplitSenderTest,
    testing::Values(
        SenderCase{"NameAndAngleAddress", "Taro <taro@example.jp>", "Taro", "taro@example.jp"},
        SenderCase{"NameAgainstBracketKeepsItsLastByte", "Suzuki<s@x>", "Suzuki", "s@x"},
        SenderCase{"TrailingBlanksGo", "Taro \t <t@x>", "Taro", "t@x"},
        SenderCase{"OnlyBlanksBeforeBracket", " <t@x>", "<t@x>", "t@x"},
        SenderCase{"OnlyAngleAddress", "<t@x>", "<t@x>", "t@x"},
        SenderCase{"QuotesGo", "\"Sato, Hanako\" <h@x>", "Sato, Hanako", "h@x"},
        SenderCase{"BackslashTakesTheNextCharacter", R"("a \"b\" \\ c" <x@y>)", R"(a "b" \ c)", "x@y"},
        SenderCase{"QuotedAndPlainWords", "\"Taro\" Yamada <t@x>", "Taro Yamada", "t@x"},
        SenderCase{"EncodedWordInQuotes", "\"=?UTF-8?B?5aSq6YOO?=\" <t@x>", "=?UTF-8?B?5aSq6YOO?=", "t@x"},
        SenderCase{"BracketInsideQuotes", "\"Foo <bar>\" <real@x>", "Foo <bar>", "real@x"},
        SenderCase{"QuoteLeftOpen", "\"Taro <t@x>", "Taro", "t@x"},
        SenderCase{"ShiftJisTrailByteIsNoBackslash", "\"\x95\\\" <h@x>", "\x95\\", "h@x", kSpoolCodeShiftJis},
        SenderCase{"JisKanjiBytesAreNoBracket", "\x1b$B<!\x1b(B <k@x>", "\x1b$B<!\x1b(B", "k@x"},
        SenderCase{"CutAtLastClosingBracket", "A <t@x> <y>", "A", "t@x> <y"},
        SenderCase{"NoClosingBracket", "A <t@x", "A", "t@x"},
        SenderCase{"AddressAndParenName", "t@x (Taro)", "Taro", "t@x"},
        SenderCase{"AddressAgainstParen", "t@x(Taro)", "Taro", "t@x"},
        SenderCase{"ParenFirst", "(Taro) t@x", "Taro", "(Taro) t@x"},
        SenderCase{"NoClosingParen", "t@x (Taro", "Taro", "t@x"},
        SenderCase{"BareAddress", "t@x", "t@x", "t@x"},
        SenderCase{"AngleWinsOverParen", "(c) A <t@x>", "(c) A", "t@x"},
        SenderCase{"EmptyValue", "", "", ""}),
    CaseName());

struct FieldCase {
  const char* name;
  std::string_view line;
  std::string_view field;
  // Absent means that the line is not this field; present but empty means that the field is there
  // with nothing after it, as in "Subject:".
  std::optional<std::string_view> value;
};

class FieldValueTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldValueTest, Matches) {
  EXPECT_EQ(FieldValue(GetParam().line, GetParam().field), GetParam().value);
}

// At most one space after the colon is dropped, so two spaces leave " two" and a tab stays.
INSTANTIATE_TEST_SUITE_P(
    Lines, FieldValueTest,
    testing::Values(
        FieldCase{"Exact", "From: a", "From", "a"},
        FieldCase{"AnyLetterCase", "sUBJECT: a", "Subject", "a"},
        FieldCase{"NoSpaceAfterColon", "Subject:=?UTF-8?B?YQ==?=", "Subject", "=?UTF-8?B?YQ==?="},
        FieldCase{"OnlyOneSpaceSkipped", "Subject:  two", "Subject", " two"},
        FieldCase{"TabAfterColonStays", "Subject:\tx", "Subject", "\tx"},
        FieldCase{"EmptyValue", "Subject: ", "Subject", ""},
        FieldCase{"ColonOnly", "Subject:", "Subject", ""},
        FieldCase{"TrailingBlanksStay", "message-iD: <1@x> ", "Message-Id", "<1@x> "},
        FieldCase{"DashIsExact", "Message_Id: <1@x>", "Message-Id", std::nullopt},
        FieldCase{"LongerName", "Subjects: x", "Subject", std::nullopt},
        FieldCase{"BlankBeforeColon", "Subject : x", "Subject", std::nullopt},
        FieldCase{"ShortLine", "Mess", "Message-Id", std::nullopt}),
    CaseName());

}  // namespace
