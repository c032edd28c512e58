#pragma once

// The letter without its accents (diacritics, strokes) for Latin, Greek and
// Cyrillic letters whose base letter CP932 holds: é → e, Å → A, ł → l, ά → α.
// 0 for every other character. A fixed table, so the result does not depend
// on the process locale.
char32_t UnaccentedLetter(char32_t c);
