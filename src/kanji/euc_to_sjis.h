#pragma once

#include <string>
#include <string_view>

// EUC-JP text to Shift-JIS. ASCII is copied, half-width katakana (0x8E and the
// byte after it) is dropped, every other high byte starts a pair. A lone high
// byte at the end is dropped.
std::string EucToSjis(std::string_view euc);
