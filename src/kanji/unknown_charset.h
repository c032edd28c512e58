#pragma once

#include <string>
#include <string_view>

// Text in a charset iconv cannot open, up to its first NUL, to Shift-JIS:
// well-formed UTF-8 is read as UTF-8; otherwise ASCII stays, JIS escapes are
// honoured as ISO-2022-JP, and every other 8-bit byte becomes one "〓".
std::string UnknownCharsetToSjis(std::string_view text);
