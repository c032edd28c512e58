#pragma once

#include <string_view>

// Whether some byte is 0x80 or above.
bool HasEightBitByte(std::string_view text);

// Whether the text is well-formed UTF-8 (RFC 3629: shortest forms, no
// surrogates, nothing above U+10FFFF); ASCII is.
bool IsWellFormedUtf8(std::string_view text);

// Whether 8-bit text reads as UTF-8: well-formed, with at least one byte
// above 0x7F.
bool ReadsAsUtf8(std::string_view text);
