#pragma once

#include <cstddef>
#include <string_view>

// The ASCII spelling people use for a character that CP932 lacks and that
// has no unaccented letter (ß ss, Æ AE, Œ OE, en and figure dashes "-",
// € EUR, ™ TM, © (C), ® (R)); empty for any other character.
std::string_view UsualSpelling(char32_t c);

// The longest of these spellings, in bytes.
constexpr std::size_t kLongestUsualSpelling = 3;
