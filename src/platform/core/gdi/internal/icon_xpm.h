// Reading the XPM text of the built-in icons.
#pragma once

#include <optional>

#include "platform/core/gdi/internal/icon_image.h"

// Empty when the text is not an XPM this reader understands.
std::optional<ArgbImage> ParseXpm(const char* const* xpm);
