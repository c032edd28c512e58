/*
 * Checks what the list window paints for a WM_DRAWITEM of its list box: the background, then the
 * entry's fields in the list's colours and font. Most tests send the message by hand through
 * Draw() and read the list box's record. The item data is a plain pointer to an entry, which the
 * test goes on owning there. The last test adds real items instead, gives their entries away to
 * the list box and lets it paint itself.
 */
#include "listwnd/draw_list_item.h"

#include <gtest/gtest.h>

#include "list_window_fixture.h"
#include "platform/core/gdi/paint.h"
#include "support/case_name.h"

namespace {

class ListItem : public ListWindowFixture {
 protected:
  // Sends WM_DRAWITEM for one item as the list box would, and returns what
  // was drawn on the list box.
  const WindowPaintRecord& Draw(LPARAM data, UINT state = 0) {
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_LISTBOX;
    draw.CtlID = IDC_LIST_BOX;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hwndItem = listBox_;
    // The context is the list box's, not the list window's, so the drawing is recorded under
    // listBox_.
    draw.hDC = GetDC(listBox_);
    draw.rcItem = kItem;
    draw.itemData = data;
    Paint().Clear();
    EXPECT_EQ(SendMessage(list_, WM_DRAWITEM, IDC_LIST_BOX, LPARAM(&draw)), 1);
    ReleaseDC(listBox_, draw.hDC);
    // A reference into the recorder, which the next Draw() clears; copy the record to compare two
    // drawings.
    return Paint().Of(listBox_);
  }

  std::vector<std::string> TextsOf(const WindowPaintRecord& record) {
    std::vector<std::string> out;
    for (const RecordedText& text : record.texts) out.push_back(text.bytes);
    return out;
  }

  // The second row of 16 pixels, so text drawn at y = 0 instead of the item's top fails.
  static constexpr RECT kItem{0, 16, 400, 32};
};

TEST_F(ListItem, FillsTheBackgroundThenDrawsTransparentTextInTheForeground) {
  Popup().ListBackground = RGB(0, 0, 128);
  Popup().ListForeground = RGB(255, 255, 0);
  auto entry = MakeEntry(6, "Taro", "taro@example.jp", "Hello");
  // MakeEntry() sets no column widths. Index 6 is shown as number 7, as the index counts from 0.
  entry->nameWidth = 4;
  entry->subjectWidth = 5;
  const WindowPaintRecord& record = Draw(LPARAM(entry.get()));
  ASSERT_FALSE(record.order.empty());
  EXPECT_EQ(record.order.front(), PaintOpKind::Fill);
  ASSERT_EQ(record.fills.size(), 1u);
  EXPECT_EQ(record.fills[0].rect, kItem);
  EXPECT_EQ(record.fills[0].color, RGB(0, 0, 128));
  EXPECT_EQ(TextsOf(record), (std::vector<std::string>{"  7", "Taro", "Hello"}));
  for (const RecordedText& text : record.texts) {
    EXPECT_EQ(text.textColor, RGB(255, 255, 0));
    // An opaque mode would paint a background box behind each text over the fill.
    EXPECT_EQ(text.bkMode, TRANSPARENT);
    EXPECT_EQ(text.at.y, kItem.top);
    EXPECT_EQ(text.height, Popup().FontSize);  // the list font the context carries
  }
  EXPECT_EQ(record.lines.size(), 2u);
}

// Item data 0 means there is no entry to read, but the row must still be painted over.
TEST_F(ListItem, ItemWithoutEntryShowsTheBackgroundAlone) {
  const WindowPaintRecord& record = Draw(0);
  EXPECT_EQ(record.order, (std::vector<PaintOpKind>{PaintOpKind::Fill}));
}

TEST_F(ListItem, SelectionAndFocusAreNotShown) {
  auto entry = MakeEntry(0, "a", "b", "c");
  entry->nameWidth = entry->subjectWidth = 1;
  // Both records are copies, because the second Draw() clears the first one's drawing.
  const WindowPaintRecord plain = Draw(LPARAM(entry.get()));
  const WindowPaintRecord selected = Draw(LPARAM(entry.get()), ODS_SELECTED | ODS_FOCUS);
  EXPECT_EQ(selected.order, plain.order);
  EXPECT_EQ(TextsOf(selected), TextsOf(plain));
  EXPECT_EQ(selected.fills[0].color, plain.fills[0].color);
}

struct PlaceholderCase {
  const char* name;
  const char* format;
  int width;  // of the missing field's column
  const char* shown;
};

class ListPlaceholder : public ListItem, public testing::WithParamInterface<PlaceholderCase> {};

TEST_P(ListPlaceholder, MissingFieldsShowTheirPlaceholderCut) {
  std::snprintf(Popup().Format, sizeof Popup().Format, "%s", GetParam().format);
  auto entry = MakeEntry(0, nullptr, nullptr, nullptr);
  // All three columns get the width, so a case need not say which field its format shows; the
  // format has just one.
  entry->nameWidth = entry->addressWidth = entry->subjectWidth = GetParam().width;
  EXPECT_EQ(TextsOf(Draw(LPARAM(entry.get()))), (std::vector<std::string>{GetParam().shown}));
}

// "<NO SUBJECT>" fills 12 cells exactly. "<SOME ONE>" has 10 characters, so 9 cells drop the
// closing bracket, and 30 cells add no blanks behind it.
INSTANTIATE_TEST_SUITE_P(
    Fields, ListPlaceholder,
    testing::Values(PlaceholderCase{"NoSubject", "%s", 12, "<NO SUBJECT>"},
                    PlaceholderCase{"NoSubjectNarrow", "%s", 5, "<NO S"},
                    PlaceholderCase{"NoNameInNineBytes", "%f", 9, "<SOME ONE"},
                    PlaceholderCase{"NoAddressWide", "%a", 30, "<SOME ONE>"}),
    CaseName());

TEST_F(ListItem, ListBoxPaintDrawsEveryLineAtItsRow) {
  // The window is made one pixel wide and high, too small to show any row.
  SetWindowPos(list_, nullptr, 0, 0, 400, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  for (int i = 0; i < 3; ++i) {
    auto entry = MakeEntry(i, "name", "addr", "subject");
    entry->nameWidth = 4;
    entry->subjectWidth = 7;
    // From here the list box's item holds the entry, which is freed when the item is deleted.
    SendMessage(listBox_, LB_ADDSTRING, 0, LPARAM(entry.release()));
  }
  ShowWindow(list_, SW_SHOWNA);
  Paint().Clear();
  InvalidateRect(listBox_, nullptr, TRUE);
  UpdateWindow(listBox_);
  std::vector<int> numberRows;
  for (const RecordedText& text : Paint().Of(listBox_).texts) {
    // Picks out the number column: "  1" has three bytes and starts with a blank, while "name" and
    // "subject" are longer.
    if (text.bytes.size() == 3 && text.bytes[0] == ' ') numberRows.push_back(text.at.y);
    EXPECT_EQ(text.height, Popup().FontSize) << "drawn in the list font";
  }
  EXPECT_EQ(numberRows, (std::vector<int>{0, 16, 32}));
}

}  // namespace
