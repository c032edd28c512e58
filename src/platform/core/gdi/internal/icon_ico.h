// Reading the icon images of an .ICO file.
#pragma once

#include <optional>
#include <span>

#include "platform/core/gdi/internal/icon_image.h"

// The image to show of the file's bytes: its first 32 x 32 image that this
// reader can decode, else its first decodable image of another size. Empty
// when the bytes are no icon file or hold no such image (PNG images are not read).
std::optional<ArgbImage> ParseIco(std::span<const unsigned char> bytes);
