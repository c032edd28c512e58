// Shift-JIS (code page 932) and UTF-8, for the edges of the program: the screen
// and the command-line output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text as UTF-8. A byte sequence that is no Shift-JIS character becomes
// U+FFFD, so every byte string shows as something.
std::string SjisToUtf8(std::string_view sjis);

// The text as Shift-JIS bytes; nothing when a character has no Shift-JIS form
// or the UTF-8 is malformed.
std::optional<std::string> Utf8ToSjis(std::string_view utf8);

// Shift-JIS bytes as they are (ASCII is one); bytes that are no Shift-JIS but
// are UTF-8 with a Shift-JIS form, converted; anything else as it is.
std::string AsSjisText(std::string_view bytes);
