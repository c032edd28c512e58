#pragma once

#include <string>
#include <string_view>

// ISO-2022-JP text to Shift-JIS. Starts in one-byte mode; ESC $ @ and ESC $ B
// enter two-byte mode, ESC ( B, ESC ( H and ESC ( J one-byte mode, ESC ( I
// half-width katakana (one Shift-JIS byte each); any other ESC is data. A lone
// first byte of a pair at the end is dropped.
std::string JisToSjis(std::string_view jis);
