#pragma once

#include <optional>
#include <string>
#include <string_view>

// ISO-2022-JP text to Shift-JIS. Starts in one-byte mode; ESC $ @ and ESC $ B
// enter two-byte mode, ESC ( B, ESC ( H and ESC ( J one-byte mode, ESC ( I
// half-width katakana (one Shift-JIS byte each); any other ESC is data. A lone
// first byte of a pair at the end is dropped.
std::string JisToSjis(std::string_view jis);

// JisToSjis, or none when the text holds an escape sequence (ESC, bytes
// 0x20-0x2F, one byte 0x30-0x7E) other than those it knows.
std::optional<std::string> KnownJisToSjis(std::string_view jis);
