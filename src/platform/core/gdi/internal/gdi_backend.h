// Measuring fonts through the paint backend, or by the cell model without one.
#pragma once

#include <string_view>

#include "platform/core/gdi/font.h"

TEXTMETRIC MeasureFontRequest(const FontRequest& font);
int MeasureTextWidth(const FontRequest& font, std::string_view bytes);
