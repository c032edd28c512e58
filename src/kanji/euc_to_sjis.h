#pragma once

#include <string>
#include <string_view>

// EUC-JP text to Shift-JIS. ASCII is copied, half-width katakana (0x8E and
// 0xA1 to 0xDF) becomes its one Shift-JIS byte (0x8E with any other byte is
// dropped), a JIS X 0212 character (0x8F and two bytes) becomes one "〓", every
// other high byte starts a pair. An incomplete character at the end is dropped.
std::string EucToSjis(std::string_view euc);
