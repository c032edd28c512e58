// Small text routines shared by several modules.
#pragma once

#include <cstdint>

// 0 when text ends with suffix (compared byte for byte); 1 when text is
// shorter than suffix; otherwise the non-zero comparison result. Lengths
// are full counts, so long texts are judged like short ones.
int CompareTail(const char* text, const char* suffix);

// The value of the decimal digits at position, as a 16-bit count that wraps
// without notice; 0 when position holds no digit. No sign or blanks are taken.
std::uint16_t ParseDecimalPrefix(const char* position);
