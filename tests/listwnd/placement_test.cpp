/*
 * Checks the arithmetic of PlaceBox with plain numbers and no window. Mode builds the settings,
 * Desktop the measures, and the table compares the resulting box field by field. The random
 * placement has tests of its own, which vary the seed passed as the last argument.
 */
#include "listwnd/placement.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"

using listwnd::Box;
using listwnd::PlaceBox;
using listwnd::PlacementMeasures;
using listwnd::PlacementSettings;

namespace {

// A 1024 x 768 desktop, a 4-pixel frame, a list that fits in 300 x 120 and a
// window that is now 200 x 100 at (50, 60).
PlacementMeasures Desktop() {
  PlacementMeasures m;
  m.desktopRight = 1024;
  m.desktopBottom = 768;
  m.current = {50, 60, 200, 100};
  m.frameX = 4;
  m.frameY = 4;
  m.fittedWidth = 300;
  m.fittedHeight = 120;
  return m;
}

// The fixed size of 400 x 250 differs from the present 200 x 100 and the fitted 300 x 120, so the
// size of a result shows which of the three was chosen.
PlacementSettings Mode(int sizeMode, int locateMode, int basePosition, int x = 0, int y = 0) {
  PlacementSettings s;
  s.sizeMode = sizeMode;
  s.locateMode = locateMode;
  s.basePosition = basePosition;
  s.x = x;
  s.y = y;
  s.width = 400;
  s.height = 250;
  return s;
}

struct PlaceCase {
  const char* name;
  PlacementSettings settings;
  // Position and size, not edges.
  Box expected;
};

class PlaceBoxTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceBoxTest, GivesSizeAndPosition) {
  // No case in the table uses base position 5, the random one, so one constant seed will do.
  const Box box = PlaceBox(GetParam().settings, Desktop(), 1);
  EXPECT_EQ(box.x, GetParam().expected.x);
  EXPECT_EQ(box.y, GetParam().expected.y);
  EXPECT_EQ(box.w, GetParam().expected.w);
  EXPECT_EQ(box.h, GetParam().expected.h);
}

PlacementSettings DontMoveOff(PlacementSettings s) {
  s.dontMoveOff = true;
  return s;
}

// Offsets are added to the chosen corner before the size is taken off: top right with -20 gives
// 1024 - 20 - 300 = 704. The edge limit works on the size alone: at (900, 700) there is room for
// 124 x 68, and at (1100, 800) the least size stays, 4 + 4 + 1 = 9 each way. A place left of or
// above the desktop is not corrected.
INSTANTIATE_TEST_SUITE_P(
    Modes, PlaceBoxTest,
    testing::Values(
        PlaceCase{"FixedSizeTopLeft", Mode(1, 1, 1, 5, 7), {5, 7, 400, 250}},
        PlaceCase{"PresentSize", Mode(2, 1, 1), {0, 0, 200, 100}},
        PlaceCase{"FittedSize", Mode(3, 1, 1), {0, 0, 300, 120}},
        PlaceCase{"UnknownSizeModeFits", Mode(9, 1, 1), {0, 0, 300, 120}},
        PlaceCase{"SizeMode4KeepsPresentSize", Mode(4, 1, 1), {0, 0, 200, 100}},
        PlaceCase{"TopRightOnTheEdge", Mode(3, 1, 2), {1024 - 300, 0, 300, 120}},
        PlaceCase{"TopRightWithOffsets", Mode(3, 1, 2, -20, 30), {1024 - 20 - 300, 30, 300, 120}},
        PlaceCase{"BottomLeft", Mode(3, 1, 3, 10, -5), {10, 768 - 5 - 120, 300, 120}},
        PlaceCase{"BottomRightTenInside", Mode(3, 1, 4, -10, -10),
                  {1024 - 10 - 300, 768 - 10 - 120, 300, 120}},
        PlaceCase{"UnknownBaseAsTopLeft", Mode(3, 1, 0, 3, 4), {3, 4, 300, 120}},
        PlaceCase{"LocateModeOtherStaysPut", Mode(3, 2, 4, 99, 99), {50, 60, 300, 120}},
        PlaceCase{"PastRightEdgeWithoutDontMoveOff", Mode(3, 1, 1, 900, 0), {900, 0, 300, 120}},
        PlaceCase{"DontMoveOffNarrows", DontMoveOff(Mode(3, 1, 1, 900, 700)),
                  {900, 700, 1024 - 900, 768 - 700}},
        PlaceCase{"DontMoveOffIgnoresLeftAndTop", DontMoveOff(Mode(3, 1, 1, -50, -50)),
                  {-50, -50, 300, 120}},
        PlaceCase{"DontMoveOffKeepsFramePlusOne", DontMoveOff(Mode(3, 1, 1, 1100, 800)),
                  {1100, 800, 9, 9}}),
    CaseName());

TEST(PlaceBoxRandom, SameSeedSamePlaceInsideTheDesktop) {
  // Offsets of 500 would push many places off the desktop if they were added, so the bounds below
  // also show that they are ignored.
  const PlacementSettings random = Mode(3, 1, 5, 500, 500);
  const Box first = PlaceBox(random, Desktop(), 1234);
  const Box second = PlaceBox(random, Desktop(), 1234);
  EXPECT_EQ(first.x, second.x);
  EXPECT_EQ(first.y, second.y);
  for (unsigned seed = 0; seed < 50; ++seed) {
    const Box box = PlaceBox(random, Desktop(), seed);
    EXPECT_GE(box.x, 0);
    // Only the corner has to lie inside; the box may reach past the right or bottom edge.
    EXPECT_LT(box.x, 1024);
    EXPECT_GE(box.y, 0);
    EXPECT_LT(box.y, 768);
    EXPECT_EQ(box.w, 300);
  }
}

TEST(PlaceBoxRandom, SeedsSpreadThePlaces) {
  const PlacementSettings random = Mode(3, 1, 5);
  int moved = 0;
  const Box first = PlaceBox(random, Desktop(), 0);
  for (unsigned seed = 1; seed < 20; ++seed) {
    const Box box = PlaceBox(random, Desktop(), seed);
    if (box.x != first.x || box.y != first.y) ++moved;
  }
  // Of 19 seeds at least 16 must differ from seed 0, which leaves room for a few chance repeats.
  EXPECT_GT(moved, 15);
}

TEST(PlaceBoxRandom, EmptyDesktopPlacesAtOrigin) {
  PlacementMeasures none = Desktop();
  // No width or height leaves no range to draw a place from, and the result must still be defined.
  none.desktopRight = 0;
  none.desktopBottom = 0;
  const Box box = PlaceBox(Mode(3, 1, 5), none, 7);
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(box.y, 0);
}

}  // namespace
