// Shift-JIS (code page 932) text as UTF-8, for the command-line output.
#pragma once

#include <string>
#include <string_view>

// Bytes that are no CP932 character become U+FFFD.
std::string Cp932ToUtf8(std::string_view text);
