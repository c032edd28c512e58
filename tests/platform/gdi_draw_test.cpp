/*
 * Checks the GDI layer without a screen: a recorder stands in as the paint backend, the tests draw
 * through a device context, and then they read back what was kept for that window. The fixture
 * installs and empties the recorder and opens a context on a made-up window before a test, and
 * closes the context after it. Emptying the recorder first keeps the drawing of one test out of
 * the next. The font model and face mapping tests need no context, as they check plain functions
 * from input to result.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/gdi/device_context.h"
#include "platform/core/gdi/font.h"
#include "platform/core/gdi/gdi.h"
#include "platform/headless/paint_recorder.h"

namespace {

// The factor 64 gives distinct handles that are not null for n from 1 up: 1 becomes 64 and 2
// becomes 128. No window lies behind them, so they serve as keys and must not be dereferenced.
HWND FakeWindow(std::uintptr_t n) { return reinterpret_cast<HWND>(n * 64); }

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder_ = &InstallPaintRecorder();
    recorder_->Clear();
    dc_ = OpenDeviceContext(window_);
  }
  void TearDown() override { CloseDeviceContext(dc_); }

  // Only height and face vary, as the tests look at nothing else. The caller owns the font and
  // deletes it.
  HFONT MakeFont(int height, const char* face) {
    return CreateFont(height, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, face);
  }

  PaintRecorder* recorder_ = nullptr;
  HWND window_ = FakeWindow(1);
  HDC dc_ = nullptr;
};

// The expected width is half the height, rounded down but never below 1: 15 gives 7, and 1 gives 1
// rather than 0. Height 0 stands for the default of 16, and a negative height counts by its size,
// so -12 gives 12. The lowest int has no positive counterpart, so it cannot simply be negated; its
// result is held at 0x7FFF, half of which is 0x3FFF.
TEST(FixedCellModelTest, MetricsFollowTheAskedHeight) {
  struct Case {
    const char* name;
    int height;
    int tmHeight;
    int aveWidth;
  } cases[] = {
      {"default", 0, 16, 8}, {"cell height", 24, 24, 12}, {"character height", -12, 12, 6},
      {"odd height", 15, 15, 7}, {"tiny", 1, 1, 1}, {"huge", -2147483647 - 1, 0x7FFF, 0x3FFF},
  };
  for (const Case& c : cases) {
    const TEXTMETRIC m = FixedCellMetrics(FontRequest{.face = "FixedSys", .height = c.height});
    EXPECT_EQ(m.tmHeight, c.tmHeight) << c.name;
    EXPECT_EQ(m.tmAveCharWidth, c.aveWidth) << c.name;
    EXPECT_EQ(m.tmMaxCharWidth, 2 * c.aveWidth) << c.name;
    EXPECT_EQ(m.tmAscent + m.tmDescent, m.tmHeight) << c.name;
    EXPECT_EQ(m.tmExternalLeading, 0) << c.name;
  }
}

// A two-byte character takes two cells, so the count equals the number of bytes in these cases. A
// lead byte with nothing after it still takes one cell: "ab" and the cut byte make 3.
TEST(FixedCellModelTest, TwoByteCharactersTakeTwoCells) {
  struct Case {
    const char* name;
    std::string bytes;
    int cells;
  } cases[] = {
      {"ascii", "abc", 3},
      {"kanji", "\x8a\xbf\x8e\x9a", 4},               // 漢字
      {"half-width katakana", "\xb1\xb2", 2},          // ｱｲ
      {"mixed", "a\x82\xa0z", 4},                      // aあz
      {"lead byte cut off at the end", "ab\x82", 3},
      {"empty", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedCellCount(c.bytes), c.cells) << c.name;
}

TEST(FontMappingTest, FixedSysAndMissingFacesFallBackToTheJapaneseFixedFont) {
  // Stands in for the list of installed fonts, so the result does not depend on the machine that
  // runs the test.
  auto machineHas = [](std::string_view face) { return face == "IPAGothic" || face == "DejaVu Sans Mono"; };
  struct Case {
    const char* name;
    const char* face;
    const char* realized;
  } cases[] = {
      {"fixedsys", "FixedSys", "IPAGothic"},
      {"fixedsys in other case", "FIXEDSYS", "IPAGothic"},
      {"missing face", "Terminal", "IPAGothic"},
      {"empty", "", "IPAGothic"},
      {"present face", "DejaVu Sans Mono", "DejaVu Sans Mono"},
  };
  for (const Case& c : cases) EXPECT_EQ(RealizedFace(c.face, machineHas), c.realized) << c.name;
}

TEST_F(GdiTest, TextMetricsComeFromTheSelectedFont) {
  TEXTMETRIC metrics;
  ASSERT_TRUE(GetTextMetrics(dc_, &metrics));
  EXPECT_EQ(metrics.tmHeight, 16);  // the system font of a fresh context

  HFONT font = MakeFont(-12, "FixedSys");
  HGDIOBJ previous = SelectObject(dc_, font);
  // A fresh context already holds a font, so even the first selection has a previous object to
  // return.
  EXPECT_EQ(previous, GetStockObject(SYSTEM_FONT));
  ASSERT_TRUE(GetTextMetrics(dc_, &metrics));
  EXPECT_EQ(metrics.tmHeight, 12);
  EXPECT_EQ(metrics.tmAveCharWidth, 6);

  // A font deleted while selected leaves the context on its default font.
  EXPECT_TRUE(DeleteObject(font));
  ASSERT_TRUE(GetTextMetrics(dc_, &metrics));
  EXPECT_EQ(metrics.tmHeight, 16);
  EXPECT_FALSE(GetTextMetrics(nullptr, &metrics));
}

// The kind of the object decides which slot it goes into: selecting the red brush hands back the
// old brush and leaves the pen alone. Both objects are swapped out for stock ones before they are
// deleted.
TEST_F(GdiTest, SelectReturnsThePreviousObjectOfTheSameKind) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
  EXPECT_EQ(SelectObject(dc_, red), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc_, dotted), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc_, GetStockObject(NULL_BRUSH)), red);
  EXPECT_EQ(SelectObject(dc_, GetStockObject(BLACK_PEN)), dotted);

  // Deleted and unknown handles select nothing; deleting them again is harmless.
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_EQ(SelectObject(dc_, red), nullptr);
  EXPECT_FALSE(DeleteObject(red));
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_NE(SelectObject(dc_, GetStockObject(WHITE_BRUSH)), nullptr);  // stock objects stay
  DeleteObject(dotted);
}

TEST_F(GdiTest, ColoursAndBackgroundModeReturnThePreviousValue) {
  EXPECT_EQ(SetTextColor(dc_, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(dc_, RGB(4, 5, 6)), RGB(1, 2, 3));
  EXPECT_EQ(GetTextColor(dc_), RGB(4, 5, 6));
  EXPECT_EQ(SetBkColor(dc_, RGB(0, 0, 128)), RGB(255, 255, 255));
  EXPECT_EQ(GetBkColor(dc_), RGB(0, 0, 128));
  EXPECT_EQ(SetBkMode(dc_, TRANSPARENT), OPAQUE);
  // The previous mode is never 0 (TRANSPARENT is 1, OPAQUE is 2), so 0 can signal a refusal.
  EXPECT_EQ(SetBkMode(dc_, 7), 0);  // not a mode: nothing changes
  EXPECT_EQ(GetBkMode(dc_), TRANSPARENT);
  EXPECT_EQ(SetTextColor(nullptr, 0), 0u);
}

TEST_F(GdiTest, TextCarriesBytesFontAndColours) {
  HFONT font = MakeFont(14, "FixedSys");
  HGDIOBJ old = SelectObject(dc_, font);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(0, 128, 0));
  const char text[] = "7\x8a\xbf\x8e\x9a\0tail";  // 7漢字, then bytes after a NUL
  // The count ends the text, not the NUL: one byte for the digit, four for the two kanji, one NUL
  // and four for the tail make 10.
  ASSERT_TRUE(TextOut(dc_, 21, 3, text, 10));
  EXPECT_TRUE(TextOut(dc_, 0, 0, "x", 0));  // nothing to draw
  EXPECT_FALSE(TextOut(dc_, 0, 0, "x", -1));

  const WindowPaintRecord& record = recorder_->Of(window_);
  ASSERT_EQ(record.texts.size(), 1u);
  const RecordedText& t = record.texts[0];
  EXPECT_EQ(t.at.x, 21);
  EXPECT_EQ(t.at.y, 3);
  // The length is passed because a string built from the pointer alone would stop at the NUL,
  // after 5 bytes.
  EXPECT_EQ(t.bytes, std::string(text, 10));
  EXPECT_EQ(t.face, "FixedSys");
  EXPECT_EQ(t.height, 14);
  EXPECT_EQ(t.textColor, RGB(0, 128, 0));
  EXPECT_EQ(t.bkMode, TRANSPARENT);
  SelectObject(dc_, old);
  DeleteObject(font);
}

TEST_F(GdiTest, FillsAndLinesAreRecordedInOrderPerWindow) {
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  const RECT item{4, 16, 100, 32};
  EXPECT_TRUE(FillRect(dc_, &item, brush));
  // Left equals right, so the rectangle has no width even though it is 5 high.
  const RECT empty{5, 5, 5, 10};
  FillRect(dc_, &empty, brush);  // nothing to fill
  FillRect(dc_, &item, GetStockObject(NULL_BRUSH));
  EXPECT_FALSE(FillRect(dc_, &item, GetStockObject(BLACK_PEN)));  // not a brush

  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc_, pen);
  // Starts at -1 so that the 0 read back proves the old position was written.
  POINT before{-1, -1};
  MoveToEx(dc_, 28, 16, &before);
  EXPECT_EQ(before.x, 0);
  LineTo(dc_, 28, 32);
  LineTo(dc_, 40, 32);  // from where the last line ended
  SelectObject(dc_, GetStockObject(NULL_PEN));
  // The position moves to (50, 50) though nothing is recorded. That is why the third recorded line
  // starts at x 50 and not at 40, and why four calls leave three lines.
  LineTo(dc_, 50, 50);  // invisible, but moves on
  SelectObject(dc_, oldPen);
  LineTo(dc_, 60, 50);

  HDC other = OpenDeviceContext(FakeWindow(2));
  FillRect(other, &item, brush);
  CloseDeviceContext(other);

  const WindowPaintRecord& record = recorder_->Of(window_);
  ASSERT_EQ(record.fills.size(), 1u);
  EXPECT_EQ(record.fills[0].color, RGB(10, 20, 30));
  EXPECT_EQ(record.fills[0].rect.right, 100);
  ASSERT_EQ(record.lines.size(), 3u);
  EXPECT_EQ(record.lines[0].from.x, 28);
  EXPECT_EQ(record.lines[0].from.y, 16);
  EXPECT_EQ(record.lines[0].to.y, 32);
  EXPECT_EQ(record.lines[0].pen.style, PS_SOLID);
  EXPECT_EQ(record.lines[1].from.x, 28);
  EXPECT_EQ(record.lines[1].to.x, 40);
  EXPECT_EQ(record.lines[2].from.x, 50);
  EXPECT_EQ(record.lines[2].pen.color, RGB(0, 0, 0));
  // Fills and lines are kept in separate lists, so this sequence alone tells how they followed one
  // another.
  EXPECT_EQ(record.order, (std::vector<PaintOpKind>{PaintOpKind::Fill, PaintOpKind::Line,
                                                     PaintOpKind::Line, PaintOpKind::Line}));
  EXPECT_EQ(recorder_->Of(FakeWindow(2)).fills.size(), 1u);

  recorder_->Clear(window_);
  EXPECT_TRUE(recorder_->Of(window_).order.empty());
  EXPECT_EQ(recorder_->Of(FakeWindow(2)).fills.size(), 1u);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST_F(GdiTest, ClosedContextDrawsNothing) {
  // A second context on the same window, so that the fixture's own stays open for TearDown.
  HDC closed = OpenDeviceContext(window_);
  CloseDeviceContext(closed);
  CloseDeviceContext(closed);  // twice is harmless
  const RECT r{0, 0, 10, 10};
  EXPECT_FALSE(FillRect(closed, &r, GetStockObject(BLACK_BRUSH)));
  EXPECT_FALSE(TextOut(closed, 0, 0, "a", 1));
  EXPECT_FALSE(LineTo(closed, 1, 1));
  EXPECT_EQ(SelectObject(closed, GetStockObject(BLACK_BRUSH)), nullptr);
  EXPECT_TRUE(recorder_->Of(window_).order.empty());
}

TEST_F(GdiTest, WithoutBackendFontsStillMeasure) {
  // With no backend, drawing still reports success but its output goes nowhere. Metrics come from
  // the asked height alone: 20 gives a width of 10.
  SetPaintBackend(nullptr);
  HFONT font = MakeFont(20, "Missing Face");
  SelectObject(dc_, font);
  TEXTMETRIC metrics;
  EXPECT_TRUE(GetTextMetrics(dc_, &metrics));
  EXPECT_EQ(metrics.tmAveCharWidth, 10);
  EXPECT_TRUE(TextOut(dc_, 0, 0, "abc", 3));
  // Puts the recorder back before it is read. The text drawn in between is not delivered later.
  InstallPaintRecorder();
  EXPECT_TRUE(recorder_->Of(window_).texts.empty());
  DeleteObject(font);
}

}  // namespace
