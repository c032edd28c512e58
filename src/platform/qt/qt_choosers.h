// The file, font and colour choosers on the screen.
#pragma once

#include <optional>
#include <string>

#include "platform/core/backend/shell_backend.h"

// The full path chosen, in Shift-JIS; nothing on cancel or for a path that
// Shift-JIS cannot hold.
std::optional<std::string> ChooseFileOnScreen(const FileChooserRequest& request);
// Fixed-pitch faces only when the request says so; the height comes back as
// a character height (negative).
std::optional<LOGFONT> ChooseFontOnScreen(const FontChooserRequest& request);
std::optional<ColorChoice> ChooseColorOnScreen(const ColorChooserRequest& request);
