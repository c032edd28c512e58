#pragma once

#include <string>
#include <string_view>

// The charset of an encoded word, without case and without an RFC 2231
// language suffix ("utf-8*ja" is "UTF-8").
std::string CharsetKey(std::string_view label);

enum class CharsetKind {
  Iso2022Jp,  // ISO-2022-JP or one of its extensions
  Unknown,    // a label iconv must not or cannot open
  Iconv,      // any other charset, converted by iconv
};

CharsetKind KindOf(std::string_view key);

// iconv's name for the charset; labels mailers use for a superset are read
// as that superset.
std::string_view IconvName(std::string_view key);
