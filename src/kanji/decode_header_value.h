#pragma once

#include <string>
#include <string_view>

// The [Network] SpoolCode values: the kanji code of header text on the server.
// Any other value means Shift-JIS.
constexpr int kSpoolCodeJis = 1;
constexpr int kSpoolCodeShiftJis = 2;
constexpr int kSpoolCodeEuc = 3;

// One header value (up to its first NUL) as a Shift-JIS line for the list:
// converted from the spool's kanji code, every B-encoded word decoded and read
// as JIS whatever charset it names, CR, LF and TAB turned into spaces.
std::string DecodeHeaderValue(std::string_view value, int spoolCode);
