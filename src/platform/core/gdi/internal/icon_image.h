// A decoded picture of any size, before it becomes a 32 x 32 icon.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/gdi/icon.h"

struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row from the top
};

// Nearest-neighbour scaling to ICON_SIZE x ICON_SIZE.
IconObject ScaleToIcon(const ArgbImage& image);

// Registry of live icons.
HICON AddIcon(const IconObject& icon);
