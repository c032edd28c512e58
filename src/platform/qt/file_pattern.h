// File chooser filters matched without regard to letter case.
#pragma once

#include <string>
#include <string_view>

// A wildcard pattern ("*.ICO", several separated by ";") rewritten so that a
// case-sensitive matcher takes every letter in either case ("*.[iI][cC][oO]"),
// the patterns separated by blanks as Qt's name filters expect.
std::string CaseFreePattern(std::string_view pattern);
