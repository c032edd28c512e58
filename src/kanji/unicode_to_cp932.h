#pragma once

#include <string>
#include <string_view>

// Appends Unicode text as CP932 (the program's Shift-JIS), by glibc iconv's
// table. A character CP932 lacks becomes its usual ASCII spelling (ß ss,
// € EUR), else its unaccented letter when CP932 has that, else one "〓"; marks that only modify the character before them
// (combining accents, variation selectors, skin tones, what follows a
// zero-width joiner, a flag's second half) and invisible format characters
// add nothing; other spaces become a plain space.
void AppendAsCp932(std::u32string_view text, std::string& out);
