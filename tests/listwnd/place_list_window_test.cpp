/*
 * Runs PlaceListWindow against a list window on a headless 1024 x 768 desktop and checks what the
 * list box holds and where the window and its controls end up. Each test fills the check record
 * through Pending or sets its fields, adjusts the popup settings, calls PlaceListWindow and reads
 * the result back from the windows. Calls build on one another: the first uses up the pending
 * entries, so a later one without a new Pending shows what a placement does when only settings or
 * the check's outcome changed.
 */
#include "listwnd/place_list_window.h"

#include <gtest/gtest.h>

#include <ctime>

#include "list_window_fixture.h"
#include "platform/core/window/listbox.h"
#include "support/case_name.h"

namespace {

constexpr int kFrame = 4;  // SM_CXFRAME and SM_CYFRAME of the layer
constexpr int kCell = 8;
constexpr int kLine = 16;
// The default format with widths 12 and 20: 3 + 1 + 12 + 1 + 20 + 1 cells.
constexpr int kLineWidth = 38 * kCell;
// The list box starts 8 pixels in and leaves 8 free at its right, hence the 16. In numbers: 38 * 8
// = 304, and 304 + 16 + 8 = 328.
constexpr int kFitWidth = kLineWidth + 16 + 2 * kFrame;

class Place : public ListWindowFixture {
 protected:
  // A finished check of `count` messages: longest name 12, address 15, subject 20.
  void Pending(int count) {
    // Starts a fresh table each time, so a second call replaces the entries not yet placed instead
    // of adding to them.
    check_.pendingEntries.emplace();
    for (int i = 0; i < count; ++i) {
      check_.pendingEntries->push_back(MakeEntry(i, "name", "address", "subject"));
    }
    check_.messageCount = count;
    // Longer than the strings above on purpose: the widths come from the record, not from
    // measuring the entries.
    check_.nameWidth = 12;
    check_.addressWidth = 15;
    check_.subjectWidth = 20;
  }
  int Width(const RECT& r) { return r.right - r.left; }
  int Height(const RECT& r) { return r.bottom - r.top; }
};

TEST_F(Place, MovesThePendingEntriesIntoTheListInOrder) {
  Pending(3);
  std::vector<LPARAM> expected;
  // The addresses are noted first because placing leaves pendingEntries without a value. The items
  // must be these same objects, not copies, in the same order.
  for (const auto& entry : *check_.pendingEntries) expected.push_back(LPARAM(entry.get()));
  PlaceListWindow(&check_);
  EXPECT_FALSE(check_.pendingEntries.has_value());
  ASSERT_EQ(Items().items, expected);
  for (LPARAM data : expected) {
    const MailEntry& entry = *reinterpret_cast<const MailEntry*>(data);
    // The columns are as wide as the longest field of the whole check, so each entry has to carry
    // the record's widths.
    EXPECT_EQ(entry.nameWidth, 12);
    EXPECT_EQ(entry.addressWidth, 15);
    EXPECT_EQ(entry.subjectWidth, 20);
  }
  EXPECT_FALSE(IsWindowVisible(list_)) << "placing never shows the window";
}

TEST_F(Place, RefillingReplacesTheEarlierItems) {
  Pending(3);
  PlaceListWindow(&check_);
  Pending(1);
  // Only this new address may remain. The earlier entries are never read through their old
  // pointers here.
  const LPARAM only = LPARAM((*check_.pendingEntries)[0].get());
  PlaceListWindow(&check_);
  EXPECT_EQ(Items().items, (std::vector<LPARAM>{only}));
}

TEST_F(Place, WithoutPendingEntriesTheItemsStay) {
  Pending(2);
  PlaceListWindow(&check_);
  // The first call took the entries, so this one finds none and must leave the two items alone.
  PlaceListWindow(&check_);  // as after changed settings
  EXPECT_EQ(Items().items.size(), 2u);
}

TEST_F(Place, AnEmptyMailboxEmptiesTheList) {
  Pending(2);
  PlaceListWindow(&check_);
  // A count of 0 without an error is a good check of an empty mailbox, so the old lines go even
  // though no pending table is there.
  check_.messageCount = 0;
  PlaceListWindow(&check_);
  EXPECT_TRUE(Items().items.empty());
}

TEST_F(Place, AFailedCheckKeepsTheLinesOfTheLastGoodOne) {
  Pending(2);
  PlaceListWindow(&check_);
  // The count is 0 as in the test before; the error alone tells a failed check from an empty
  // mailbox.
  check_.messageCount = 0;
  check_.error = CHECKERR_CONNECT;
  PlaceListWindow(&check_);  // as settings applied after the failure
  EXPECT_EQ(Items().items.size(), 2u);
}

TEST_F(Place, FittedSizeHoldsEveryLineAndTheWholeWidth) {
  Pending(3);
  PlaceListWindow(&check_);
  const RECT rect = Rect(list_);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(Width(rect), kFitWidth);
  // For three lines that is 48 + 40 + 12 + 8 = 108.
  EXPECT_EQ(Height(rect), kLine * 3 + 40 + 12 + 2 * kFrame);
  // The box is two pixels higher than its lines: 3 * 16 + 2 = 50, from 40 to 90.
  EXPECT_EQ(ListBoxPlace(), (RECT{8, 40, 8 + kLineWidth, 40 + kLine * 3 + 2}));
  // Two pixels less than the box is wide, 302 against 304, so a fitted list has nothing to scroll
  // sideways.
  EXPECT_EQ(Items().horizontalExtent, kLineWidth - 2);
}

TEST_F(Place, FittedSizeOfAnEmptyMailboxLeavesTwoPixelsOfList) {
  Pending(0);
  // Pending(0) leaves an empty table; dropping it leaves only the count of 0 and the widths.
  check_.pendingEntries.reset();
  PlaceListWindow(&check_);
  EXPECT_EQ(Height(Rect(list_)), 40 + 12 + 2 * kFrame);
  EXPECT_EQ(Height(ListBoxPlace()), 2);
}

struct PlaceCase {
  const char* name;
  int sizeMode, locateMode, basePosition, x, y;
  bool dontMoveOff;
  // Holds edges, not a size: the 500 x 300 window at (20, 30) is {20, 30, 520, 330}.
  RECT expected;  // the window's outer rectangle
};

class Placement : public Place, public testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, SizesAndPlacesOnTheDesktop) {
  const PlaceCase& c = GetParam();
  Popup().SizeMode = WORD(c.sizeMode);
  Popup().LocateMode = WORD(c.locateMode);
  Popup().BasePosition = WORD(c.basePosition);
  Popup().X = std::int16_t(c.x);
  Popup().Y = std::int16_t(c.y);
  Popup().Width = 500;
  Popup().Height = 300;
  Popup().DontMoveOff = c.dontMoveOff;
  // Three messages make the fitted height 108, which the expected rectangles are built on.
  Pending(3);
  PlaceListWindow(&check_);
  EXPECT_EQ(Rect(list_), c.expected);
}

constexpr int kFitHeight = kLine * 3 + 40 + 12 + 2 * kFrame;

// Offsets count from the corner that BasePosition picks, so bottom right with -10 and -10 ends at
// 1014 and 758 and starts at 686 and 650. DontMoveOff cuts the size and not the position: from x =
// 900 only 124 of the 328 pixels are left. Past the edge the size stops at both frames plus one
// pixel, 4 + 4 + 1 = 9. The two cases that keep the present size expect 1 x 1, the window's size
// before any placement.
INSTANTIATE_TEST_SUITE_P(
    Settings, Placement,
    testing::Values(
        PlaceCase{"FixedSizeTopLeft", 1, 1, 1, 20, 30, false, {20, 30, 520, 330}},
        PlaceCase{"BottomRightTenPixelsInside", 3, 1, 4, -10, -10, true,
                  {1014 - kFitWidth, 758 - kFitHeight, 1014, 758}},
        PlaceCase{"TopRightOnTheEdge", 3, 1, 2, 0, 0, true, {1024 - kFitWidth, 0, 1024, kFitHeight}},
        PlaceCase{"BottomLeft", 3, 1, 3, 5, 0, true, {5, 768 - kFitHeight, 5 + kFitWidth, 768}},
        PlaceCase{"DontMoveOffNarrowsAtTheRightEdge", 3, 1, 1, 900, 0, true,
                  {900, 0, 1024, kFitHeight}},
        PlaceCase{"WithoutDontMoveOffReachesPastTheEdge", 3, 1, 1, 900, 0, false,
                  {900, 0, 900 + kFitWidth, kFitHeight}},
        PlaceCase{"DontMoveOffBeyondTheEdgeKeepsFramePlusOne", 1, 1, 1, 1100, 800, true,
                  {1100, 800, 1100 + 2 * kFrame + 1, 800 + 2 * kFrame + 1}},
        PlaceCase{"PreviousPlaceAndSizeAtFirstPlacement", 2, 2, 4, 7, 9, true, {0, 0, 1, 1}},
        PlaceCase{"SizeModeFourKeepsThePresentSize", 4, 1, 1, 7, 9, true, {7, 9, 8, 10}}),
    CaseName());

TEST_F(Place, PreviousPlaceIsWhereTheUserLeftTheWindow) {
  Pending(1);
  PlaceListWindow(&check_);
  desktop_.DragWindow(list_, 300, 200);
  Popup().LocateMode = 2;
  // A new check with another number of messages changes the fitted height, yet the dragged corner
  // has to stay.
  Pending(2);
  PlaceListWindow(&check_);
  EXPECT_EQ(Rect(list_).left, 300);
  EXPECT_EQ(Rect(list_).top, 200);
}

TEST_F(Place, RandomPlacesAgreeWithinOneSecond) {
  Popup().BasePosition = 5;
  Pending(2);
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::time_t before = std::time(nullptr);
    PlaceListWindow(&check_);
    const RECT first = Rect(list_);
    // Moves the window away, so that equal places below come from the second placement and not
    // from a window that stayed put.
    SetWindowPos(list_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceListWindow(&check_);
    // The place depends on the clock's second, so two calls on either side of a tick may differ;
    // such a round is tried again.
    if (std::time(nullptr) != before) continue;  // a second boundary fell between
    EXPECT_EQ(Rect(list_), first);
    EXPECT_GE(first.left, 0);
    EXPECT_LT(first.left, 1024);
    EXPECT_GE(first.top, 0);
    EXPECT_LT(first.top, 768);
    return;
  }
  FAIL() << "no two placements within one second";
}

TEST_F(Place, CloseButtonSettingRelaysTheListAlthoughTheSizeStays) {
  Pending(2);
  PlaceListWindow(&check_);
  const RECT size = Rect(list_);
  EXPECT_TRUE(Info(closeButton_).visible);
  EXPECT_EQ(ListBoxPlace().top, 40);

  Popup().CloseButton = 0;
  // Keeps the present size, so the window's rectangle does not change and the controls must be
  // laid out again without a change of size to prompt it.
  Popup().SizeMode = 2;
  PlaceListWindow(&check_);
  EXPECT_EQ(Rect(list_), size);
  EXPECT_FALSE(Info(closeButton_).visible);
  // Without the button the list moves up from 40 to 8.
  EXPECT_EQ(ListBoxPlace().top, 8);

  Popup().CloseButton = 1;
  PlaceListWindow(&check_);
  EXPECT_TRUE(Info(closeButton_).visible);
  EXPECT_EQ(ListBoxPlace().top, 40);
}

TEST_F(Place, WideFormatScrollsSidewaysOverTheLine) {
  std::snprintf(Popup().Format, sizeof Popup().Format, "%%n%%200s");
  Popup().HScrollBar = 1;
  // A fixed size, so the window does not grow to fit the line of 3 + 200 + 1 = 204 cells, or 1632
  // pixels.
  Popup().SizeMode = 1;
  SetListScrollBars(list_);
  Pending(2);
  PlaceListWindow(&check_);
  EXPECT_EQ(Items().horizontalExtent, (3 + 200 + 1) * kCell - 2);
  EXPECT_LT(Width(ListBoxPlace()), (3 + 200 + 1) * kCell);
}

TEST_F(Place, HugeFormatWidthsKeepSizesWithinSixteenBits) {
  std::snprintf(Popup().Format, sizeof Popup().Format, "%%90000s%%90000s");
  // Otherwise the desktop's edge would narrow the window and hide an overflow. Each column alone
  // asks for 90000 * 8 = 720000 pixels, far above 32767.
  Popup().DontMoveOff = 0;
  Pending(1);
  PlaceListWindow(&check_);
  EXPECT_GT(Width(Rect(list_)), 0);
  EXPECT_LE(Width(Rect(list_)), 32767);
  EXPECT_GE(Items().horizontalExtent, 0);
}

}  // namespace
