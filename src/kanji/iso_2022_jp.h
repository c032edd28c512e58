#pragma once

#include <string>
#include <string_view>

// Whether a charset key (as CharsetKey gives it) names ISO-2022-JP or one of
// its extensions (-1, -2, -3, -2004, CSISO2022JP2).
bool IsIso2022JpLabel(std::string_view key);

// ISO-2022-JP text, up to its first NUL, to Shift-JIS. Text under a plain
// ISO-2022-JP label that holds no escape sequence but those JisToSjis knows
// goes through JisToSjis; all other text (an extension's label, or
// designations of JIS X 0213, GB 2312, KS C 5601, JIS X 0212 or ISO-8859
// halves) through iconv, as ISO-2022-JP-3 when it designates JIS X 0213 and
// as ISO-2022-JP-2 otherwise.
std::string Iso2022JpToSjis(std::string_view text, std::string_view key);
