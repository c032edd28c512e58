#pragma once

#include <string>
#include <string_view>

// Text in a charset iconv knows (by iconv's name for it) to CP932. Bytes that
// are not text in that charset become one "〓" per run; characters CP932 lacks
// are replaced as AppendAsCp932 says, and NUL characters are left out.
bool CanConvertToCp932(std::string_view iconvName);
std::string CharsetToCp932(std::string_view text, std::string_view iconvName);
