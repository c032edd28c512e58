// Size and position of the list window, worked out from the pop-up settings
// and the measures of the desktop, the frame and the list.
#pragma once

namespace listwnd {

struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The pop-up settings that decide the placement.
struct PlacementSettings {
  int sizeMode = 3;      // 1 fixed, 2 and 4 present size, other values fitted
  int locateMode = 1;    // 1 by basePosition, other values where it is now
  int basePosition = 1;  // 1..4 corners (TL, TR, BL, BR), 5 random, others as 1
  int x = 0;             // offsets from the base corner
  int y = 0;
  int width = 0;         // the fixed outer size
  int height = 0;
  bool dontMoveOff = false;
};

struct PlacementMeasures {
  int desktopRight = 0;   // the desktop's left and top are 0
  int desktopBottom = 0;
  Box current;            // the window's outer rectangle now
  int frameX = 0;         // SM_CXFRAME, SM_CYFRAME
  int frameY = 0;
  int fittedWidth = 0;    // outer size that fits the list
  int fittedHeight = 0;
};

// `seed` feeds the random placement (BasePosition 5).
Box PlaceBox(const PlacementSettings& settings, const PlacementMeasures& measures,
             unsigned seed);

}  // namespace listwnd
