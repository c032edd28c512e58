// Icons: 32 x 32 ARGB pictures, from the built-in resources (registered from
// XPM text) or from the first image of an .ICO file.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/types.h"

constexpr int ICON_SIZE = 32;

struct IconObject {
  std::array<std::uint32_t, ICON_SIZE * ICON_SIZE> pixels{};  // 0xAARRGGBB, row by row from the top
};

// Integer resource names travel in the name pointer, as numbers below 65536.
inline const char* MAKEINTRESOURCE(unsigned id) {
  return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(const char* name) {
  return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}
inline const char* const IDI_APPLICATION = MAKEINTRESOURCE(32512);

// Registers a built-in icon under a name ("APP_ICON") or MAKEINTRESOURCE(id),
// replacing an earlier one of that name. The XPM is the array of strings of
// an XPM file (any size, scaled nearest to 32 x 32; up to 256 colours given
// as #RGB or #RRGGBB or None). False, registering nothing, when it does not parse.
bool RegisterIconResource(const char* name, const char* const* xpm);

// A new icon of the registered resource; LoadIcon(nullptr, IDI_APPLICATION)
// gives the default application icon. Null for an unknown name.
HICON LoadIcon(HINSTANCE instance, const char* name);

// The first icon of an .ICO file (the file name matched without regard to
// letter case); null when the file is missing, is no icon file, or index is
// not 0. Uncompressed images of 1, 4, 8, 24 and 32 bits per pixel.
HICON ExtractIcon(HINSTANCE instance, const char* file, UINT index);

BOOL DestroyIcon(HICON icon);  // an unknown or null handle is ignored

// The icon's pixels for a backend to show; null for an unknown handle.
const IconObject* IconPixels(HICON icon);

// Draws the icon at (x, y) through the device context's window.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
