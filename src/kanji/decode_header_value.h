#pragma once

#include <string>
#include <string_view>

// The [Network] SpoolCode values: the kanji code of header text on the server.
// Any other value means Shift-JIS.
constexpr int kSpoolCodeJis = 1;
constexpr int kSpoolCodeShiftJis = 2;
constexpr int kSpoolCodeEuc = 3;

// One header value (up to its first NUL) as a Shift-JIS line for the list:
// converted from the spool's kanji code (under JIS, 8-bit UTF-8 text from
// UTF-8), every encoded word (B or Q) decoded and converted from its charset
// (ISO-2022-JP and charsets iconv lacks read as JIS), white space between
// encoded words dropped, CR, LF and TAB turned into spaces.
std::string DecodeHeaderValue(std::string_view value, int spoolCode);
