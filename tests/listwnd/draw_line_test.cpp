/*
 * Draws formatted lines into a recording device context and compares each text and separator with
 * the cells it should stand in. A cell is a fixed number of pixels and holds one byte, so expected
 * positions are given in cells and turned into pixels from the item's left edge. The recorder is
 * shared and keeps what was drawn, which is why it is cleared before a line is drawn. A table
 * covers the directives, and two tests of their own cover very wide fields.
 */
#include "listwnd/draw_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/gdi/device_context.h"
#include "platform/headless/paint_recorder.h"
#include "support/case_name.h"

using listwnd::DrawFormattedLine;
using listwnd::FieldWidths;
using listwnd::LineContent;

namespace {

constexpr int kCell = 8;
// Left and top are not zero, so a drawing that forgets the item's origin fails: cell 4 lies at x =
// 4 + 4 * 8 = 36.
constexpr RECT kItem{4, 32, 600, 48};

struct Text {
  int cell;  // 0-based cell where the text starts
  std::string bytes;
};

struct DrawCase {
  const char* name;
  const char* format;
  LineContent line;
  // In drawing order, as the records are compared index by index.
  std::vector<Text> texts;
  std::vector<int> separatorCells;  // the separator runs through the middle of these
};

LineContent Message(int number, const char* name, const char* subject, FieldWidths widths) {
  return LineContent{number, name, "taro@example.jp", subject, widths};
}

// Name, address and subject, in this order; the address of Message() fills its 15 cells exactly.
const FieldWidths kWidths{12, 15, 20};

class DrawFormattedLineTest : public testing::TestWithParam<DrawCase> {
 protected:
  void SetUp() override { recorder_.Clear(); }
  PaintRecorder& recorder_ = InstallPaintRecorder();
};

TEST_P(DrawFormattedLineTest, DrawsTextsAndSeparatorsInTheirCells) {
  const DrawCase& c = GetParam();
  // Drawing on the null window's context is recorded under the null handle, where Of(nullptr)
  // finds it.
  HDC dc = OpenDeviceContext(nullptr);
  DrawFormattedLine(dc, kItem, kCell, c.format, c.line);
  CloseDeviceContext(dc);

  const WindowPaintRecord& record = recorder_.Of(nullptr);
  // Ends the test on a wrong count, since the loop below indexes both lists.
  ASSERT_EQ(record.texts.size(), c.texts.size());
  for (std::size_t i = 0; i < c.texts.size(); ++i) {
    EXPECT_EQ(record.texts[i].at.x, kItem.left + c.texts[i].cell * kCell) << "text " << i;
    EXPECT_EQ(record.texts[i].at.y, kItem.top) << "text " << i;
    EXPECT_EQ(record.texts[i].bytes, c.texts[i].bytes) << "text " << i;
  }
  ASSERT_EQ(record.lines.size(), c.separatorCells.size());
  for (std::size_t i = 0; i < c.separatorCells.size(); ++i) {
    const RecordedLine& line = record.lines[i];
    // For cell 3 this is 4 + 3 * 8 + 4 = 32, half a cell in from the cell's left edge.
    const int middle = kItem.left + c.separatorCells[i] * kCell + kCell / 2;
    EXPECT_EQ(line.from.x, middle) << "separator " << i;
    EXPECT_EQ(line.to.x, middle) << "separator " << i;
    EXPECT_EQ(line.from.y, kItem.top);
    EXPECT_EQ(line.to.y, kItem.bottom);
    EXPECT_EQ(line.pen.style, PS_SOLID);
    EXPECT_EQ(line.pen.width, 1);
    EXPECT_EQ(line.pen.color, RGB(0, 0, 0));
  }
}

// 山田太郎 and 会議の件について in Shift-JIS.
constexpr const char* kYamada = "\x8e\x52\x93\x63\x91\xbe\x98\x59";
constexpr const char* kMeeting = "\x89\xef\x8b\x63\x82\xcc\x8c\x8f\x82\xc9\x82\xc2\x82\xa2\x82\xc4";

// In DefaultFormat the number takes cells 0 to 2, a separator cell 3, the name cells 4 to 15, the
// next separator cell 16, and the subject starts at 17. A bare | is ordinary text; only %| draws a
// line. Widths count bytes, so a cut may split a two-byte character. Directives with other letters
// neither draw nor advance, which leaves the y of "%x%4x%%y" in cell 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, DrawFormattedLineTest,
    testing::Values(
        DrawCase{"DefaultFormat", "%n%|%f%|%s", Message(7, kYamada, kMeeting, kWidths),
                 {{0, "  7"}, {4, kYamada}, {17, kMeeting}}, {3, 16}},
        DrawCase{"NumberCutToThree", "%n", Message(1234, "a", "b", kWidths), {{0, "123"}}, {}},
        DrawCase{"NumberInWiderField", "%5n|", Message(7, "a", "b", kWidths),
                 {{0, "    7"}, {5, "|"}}, {}},
        DrawCase{"ZeroWidthIsEntryWidth", "%0f%s", Message(1, "abcdefghijklmnop", "s", kWidths),
                 {{0, "abcdefghijkl"}, {12, "s"}}, {}},
        DrawCase{"GivenWidthCutsName", "%4f#", Message(1, "abcdefgh", "s", kWidths),
                 {{0, "abcd"}, {4, "#"}}, {}},
        DrawCase{"CutInsideTwoByteCharacterKeepsLeadByte", "%3f", Message(1, kYamada, "", kWidths),
                 {{0, "\x8e\x52\x93"}}, {}},
        DrawCase{"AddressField", "%a", Message(1, "n", "s", kWidths), {{0, "taro@example.jp"}}, {}},
        DrawCase{"WideSeparatorAdvancesOneCell", "%5|x", Message(1, "", "", kWidths),
                 {{1, "x"}}, {0}},
        DrawCase{"OtherLettersDrawNothingAndStay", "%x%4x%%y", Message(1, "", "", kWidths),
                 {{0, "y"}}, {}},
        DrawCase{"EmptyFormatDrawsNothing", "", Message(1, "n", "s", kWidths), {}, {}},
        DrawCase{"PercentAtEndDrawsNothing", "a%12", Message(1, "n", "s", kWidths),
                 {{0, "a"}}, {}},
        DrawCase{"TwoByteLiteralDrawnHalfByHalf", "\x81\x9a", Message(1, "", "", kWidths),
                 {{0, "\x81"}, {1, "\x9a"}}, {}}),
    CaseName());

// The subject is cut to 255 bytes, yet the | after it stands at cell 300. The number is set right
// in its 300 cells, so its digit lies past the cut and the 255 bytes shown are all blanks.
TEST(DrawFormattedLine, FieldShowsAtMost255BytesButKeepsItsCells) {
  PaintRecorder& recorder = InstallPaintRecorder();
  recorder.Clear();
  const std::string longSubject(300, 'z');
  HDC dc = OpenDeviceContext(nullptr);
  DrawFormattedLine(dc, kItem, kCell, "%300s|%300n",
                    Message(5, "", longSubject.c_str(), kWidths));
  CloseDeviceContext(dc);
  const auto& texts = recorder.Of(nullptr).texts;
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].bytes, std::string(255, 'z'));
  EXPECT_EQ(texts[1].at.x, kItem.left + 300 * kCell);
  EXPECT_EQ(texts[2].bytes.size(), 255u);
  EXPECT_EQ(texts[2].bytes.back(), ' ');
}

// The second field would start 32767 * 16000 = 524,272,000 pixels right of the item's edge.
// Neither it nor the separator and the x behind it may leave a record.
TEST(DrawFormattedLine, NothingIsDrawnBeyondTheLongestPossibleLine) {
  PaintRecorder& recorder = InstallPaintRecorder();
  recorder.Clear();
  HDC dc = OpenDeviceContext(nullptr);
  DrawFormattedLine(dc, kItem, 16000, "%32767s%32767s%|x",
                    Message(1, "", "subject", kWidths));
  CloseDeviceContext(dc);
  const WindowPaintRecord& record = recorder.Of(nullptr);
  ASSERT_EQ(record.texts.size(), 1u);
  EXPECT_EQ(record.texts[0].bytes, "subject");
  EXPECT_TRUE(record.lines.empty());
}

}  // namespace
