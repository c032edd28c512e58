#include "mailcheck/header_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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

INSTANTIATE_TEST_SUITE_P(
    Blocks, NextHeaderLineTest,
    testing::Values(
        LinesCase{"CrLfLines", "+OK\r\nFrom: a\r\n\r\n.\r\n", {"+OK", "From: a", "", "."}},
        LinesCase{"BareLf", "A\nB\n", {"A", "B"}},
        LinesCase{"TabFoldJoinsWithOneSpace", "Subject: one\r\n\ttwo\r\n", {"Subject: one two"}},
        LinesCase{"TabFoldKeepsFurtherBlanks", "S: a\r\n\t  b\r\n", {"S: a   b"}},
        LinesCase{"SpaceFoldIsALineOfItsOwn", "Subject: one\r\n two\r\n",
                  {"Subject: one", " two"}},
        LinesCase{"SeveralTabFolds", "X: 1\r\n\t2\n\t3\r\n", {"X: 1 2 3"}},
        LinesCase{"LastLineWithoutEndIsDropped", "A\r\nB", {"A"}},
        LinesCase{"CrAtTheVeryEnd", "A\r", {"A"}},
        LinesCase{"ByteAfterCrTakenAsLf", "A\rxB\r\n", {"A", "B"}},
        LinesCase{"StopsAtNul", std::string_view("A\r\nB\0C\r\n", 9), {"A"}},
        LinesCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NextHeaderLineTest, PositionStandsOnTheNextPhysicalLine) {
  std::string_view block = "From: x\r\n\tcont\r\nSubject: y\r\n";
  std::size_t position = 0;
  ASSERT_TRUE(NextHeaderLine(block, position));
  EXPECT_EQ(block.substr(position), "Subject: y\r\n");
}

struct SenderCase {
  const char* name;
  std::string_view from;
  std::string senderName;
  std::string address;
};

class SplitSenderTest : public testing::TestWithParam<SenderCase> {};

TEST_P(SplitSenderTest, Splits) {
  Sender s = SplitSender(GetParam().from);
  EXPECT_EQ(s.name, GetParam().senderName);
  EXPECT_EQ(s.address, GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SplitSenderTest,
    testing::Values(
        SenderCase{"NameAndAngleAddress", "Taro <taro@example.jp>", "Taro", "taro@example.jp"},
        SenderCase{"QuotesStay", "\"Taro Y\" <t@x>", "\"Taro Y\"", "t@x"},
        SenderCase{"OnlyAngleAddress", "<t@x>", "<t@x>", "t@x"},
        SenderCase{"NameAgainstBracketLosesLastByte", "Taro<t@x>", "Tar", "t@x"},
        SenderCase{"CutAtLastClosingBracket", "A <t@x> <y>", "A", "t@x> <y"},
        SenderCase{"NoClosingBracket", "A <t@x", "A", "t@x"},
        SenderCase{"AddressAndParenName", "t@x (Taro)", "Taro", "t@x"},
        SenderCase{"ParenFirst", "(Taro) t@x", "Taro", "(Taro) t@x"},
        SenderCase{"NoClosingParen", "t@x (Taro", "Taro", "t@x"},
        SenderCase{"BareAddress", "t@x", "t@x", "t@x"},
        SenderCase{"AngleWinsOverParen", "(c) A <t@x>", "(c) A", "t@x"},
        SenderCase{"EmptyValue", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct FieldCase {
  const char* name;
  std::string_view line;
  std::string_view field;
  bool anyCase;
  std::optional<std::string_view> value;
};

class FieldValueTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldValueTest, Matches) {
  const auto& c = GetParam();
  auto value = c.anyCase ? FieldValueAnyCase(c.line, c.field) : FieldValue(c.line, c.field);
  EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FieldValueTest,
    testing::Values(
        FieldCase{"FromExact", "From: a", "From: ", false, "a"},
        FieldCase{"FromOtherCase", "from: a", "From: ", false, std::nullopt},
        FieldCase{"FromWithoutSpace", "From:a", "From: ", false, std::nullopt},
        FieldCase{"SubjectEmptyValue", "Subject: ", "Subject: ", false, ""},
        FieldCase{"MessageIdAnyCase", "MESSAGE-ID: <1@x>", "Message-Id: ", true, "<1@x>"},
        FieldCase{"MessageIdMixedCase", "message-iD: <1@x> ", "Message-Id: ", true, "<1@x> "},
        FieldCase{"MessageIdNeedsSpace", "Message-Id:<1@x>", "Message-Id: ", true, std::nullopt},
        FieldCase{"MessageIdDashIsExact", "Message_Id: <1@x>", "Message-Id: ", true, std::nullopt},
        FieldCase{"ShortLine", "Mess", "Message-Id: ", true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
