#pragma once

#include <string>
#include <string_view>

// The [Network] SpoolCode values: the kanji code of header text on the server.
// Any other value means Shift-JIS.
constexpr int kSpoolCodeJis = 1;
constexpr int kSpoolCodeShiftJis = 2;
constexpr int kSpoolCodeEuc = 3;

// One header value (up to its first NUL) as a Shift-JIS line for the list:
// converted from the spool's kanji code (8-bit text that reads as UTF-8 from
// UTF-8 under every code), every encoded word (B or Q) decoded and converted
// from its charset, white space between encoded words dropped, CR, LF and TAB
// turned into spaces.
std::string DecodeHeaderValue(std::string_view value, int spoolCode);

// A sender address (up to its first NUL) as the list shows it: raw UTF-8
// (RFC 6532) converted like a name, any other text unchanged. Encoded words
// are not decoded.
std::string DecodeAddress(std::string_view address);
