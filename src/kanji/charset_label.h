#pragma once

#include <string>
#include <string_view>

// The charset of an encoded word, without case and without an RFC 2231
// language suffix ("utf-8*ja" is "UTF-8").
std::string CharsetKey(std::string_view label);

// Whether a word in this charset is read the old way, as JIS: ISO-2022-JP and
// its variants, and any label that iconv must not or cannot open.
bool ReadsAsJis(std::string_view key);

// iconv's name for the charset; labels mailers use for a superset are read
// as that superset.
std::string_view IconvName(std::string_view key);
