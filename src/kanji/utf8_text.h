#pragma once

#include <string_view>

// Whether the text holds bytes from 0x80 up and they all make well-formed
// UTF-8 (RFC 3629: shortest forms, no surrogates, nothing above U+10FFFF).
bool IsEightBitUtf8(std::string_view text);
