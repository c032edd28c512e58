/*
 * Computes the window's box from plain numbers, without touching a window. PlaceBox settles the
 * size first, because the right and bottom corners subtract it from the position, and trims the
 * box to the desktop last, when both are known.
 */
#include "listwnd/placement.h"

#include <algorithm>
#include <random>

namespace listwnd {
namespace {

void SetSize(const PlacementSettings& settings, const PlacementMeasures& measures, Box& box) {
  switch (settings.sizeMode) {
    case 1:
      box.w = settings.width;
      box.h = settings.height;
      break;
    case 2:
    case 4:
      box.w = measures.current.w;
      box.h = measures.current.h;
      break;
    default:
      box.w = measures.fittedWidth;
      box.h = measures.fittedHeight;
      break;
  }
}

// Numbers 0 to 32767, the same sequence for the same seed.
int RandomModulo(std::minstd_rand& generator, int modulus) {
  std::uniform_int_distribution<int> draw(0, 32767);
  const int value = draw(generator);
  // The check avoids a division by zero when the desktop measure is 0.
  return modulus > 0 ? value % modulus : 0;
}

void SetPosition(const PlacementSettings& settings, const PlacementMeasures& measures,
                 unsigned seed, Box& box) {
  if (settings.locateMode != 1) {
    box.x = measures.current.x;
    box.y = measures.current.y;
    return;
  }
  const int right = measures.desktopRight;
  const int bottom = measures.desktopBottom;
  switch (settings.basePosition) {
    case 2:
      // The offset is added to the right edge, so a negative one moves the box inwards: 1920 - 10
      // - 300 puts x at 1610.
      box.x = right + settings.x - box.w;
      box.y = settings.y;
      break;
    case 3:
      box.x = settings.x;
      box.y = bottom + settings.y - box.h;
      break;
    case 4:
      box.x = right + settings.x - box.w;
      box.y = bottom + settings.y - box.h;
      break;
    case 5: {
      std::minstd_rand generator(seed);
      // The draws share one generator, so swapping x and y would change the spot a seed gives.
      box.x = RandomModulo(generator, right);
      box.y = RandomModulo(generator, bottom);
      break;
    }
    default:
      box.x = settings.x;
      box.y = settings.y;
      break;
  }
}

// Shrinks the box to the desktop's right and bottom edges, never below the
// frame and one pixel of client area.
void KeepOnDesktop(const PlacementMeasures& measures, Box& box) {
  // Only the size gives way, not the position: at x 1800 on a desktop 1920 wide, a width of 300
  // becomes 120. At x 1919 with a frame of 4 it becomes 9, not 1. A box beyond the left or top
  // edge is not moved back.
  if (box.x + box.w > measures.desktopRight) {
    box.w = std::max(measures.desktopRight - box.x, 2 * measures.frameX + 1);
  }
  if (box.y + box.h > measures.desktopBottom) {
    box.h = std::max(measures.desktopBottom - box.y, 2 * measures.frameY + 1);
  }
}

}  // namespace

Box PlaceBox(const PlacementSettings& settings, const PlacementMeasures& measures,
             unsigned seed) {
  Box box;
  SetSize(settings, measures, box);
  SetPosition(settings, measures, seed, box);
  if (settings.dontMoveOff) KeepOnDesktop(measures, box);
  return box;
}

}  // namespace listwnd
