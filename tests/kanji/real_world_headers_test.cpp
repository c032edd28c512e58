// Header values as today's mailers and RFC 2047 itself write them, and the
// Shift-JIS line the list must show for each.
#include <gtest/gtest.h>

#include "cp932_of.h"
#include "kanji/decode_header_value.h"
#include "named_case.h"

namespace {

// Also expected for bytes that are broken in the word's own charset.
const std::string kGeta = "\x81\xAC";  // 〓, for a character CP932 lacks

// One row with its spool code; the encoded words ignore that code, while raw 8-bit or escaped text
// may depend on it.
struct HeaderCase {
  const char* name;
  int spoolCode;
  std::string value;
  std::string expected;
};

// Adjacent words in one charset must be joined as bytes before conversion. 44GC4w== decodes to E3
// 81 82 E3 and gYTjgYY= to 81 84 E3 81 86; together they are three characters, but converted one
// by one the second character would be broken in both words. Each word's base64 is still decoded
// by itself, because its padding ends it. The charset names compare without regard to case, so
// UTF-8 joins with utf-8. Between different charsets nothing is joined, and each half becomes a
// geta.
TEST(DecodeHeaderValue, RealWorldHeaderForms) {
  // Short names for the rows below. The Shift-JIS and EUC codes appear only among the raw text
  // rows at the end, where the code can matter.
  constexpr int kJis = kSpoolCodeJis, kSjis = kSpoolCodeShiftJis, kEuc = kSpoolCodeEuc;
  // Zero bytes depend on the charset: in UTF-16BE they are half of each ASCII letter, and in a
  // UTF-8 word they are left out while the text after them stays. In raw text a NUL ends the
  // value, and what follows must not sway the choice of charset: UTF-8 after it does not stop the
  // JIS reading, and 0xFF after it does not stop the UTF-8 reading. Pictures count as seen: a
  // heart with its variation selector, a joined family and a thumb with a skin tone are three
  // getas.
  const HeaderCase cases[] = {
      // RFC 2047 section 8.
      {"rfc: one word", kJis, "(=?ISO-8859-1?Q?a?=)", "(a)"},
      {"rfc: word then text", kJis, "(=?ISO-8859-1?Q?a?= b)", "(a b)"},
      {"rfc: space between words", kJis, "(=?ISO-8859-1?Q?a?= =?ISO-8859-1?Q?b?=)", "(ab)"},
      {"rfc: two spaces between words", kJis, "(=?ISO-8859-1?Q?a?=  =?ISO-8859-1?Q?b?=)", "(ab)"},
      {"rfc: fold between words", kJis, "(=?ISO-8859-1?Q?a?=\r\n    =?ISO-8859-1?Q?b?=)", "(ab)"},
      {"rfc: underscore is a space", kJis, "(=?ISO-8859-1?Q?a_b?=)", "(a b)"},
      {"rfc: space encoded in the second charset", kJis,
       "(=?ISO-8859-1?Q?a?= =?ISO-8859-2?Q?_b?=)", "(a b)"},
      {"rfc: Q name with accents", kJis, "=?ISO-8859-1?Q?Keld_J=F8rn_Simonsen?=", "Keld Jorn Simonsen"},
      {"rfc: Q word then plain text", kJis, "=?ISO-8859-1?Q?Andr=E9?= Pirard", "Andre Pirard"},
      {"rfc: US-ASCII", kJis, "=?US-ASCII?Q?Keith_Moore?=", "Keith Moore"},
      {"rfc: B words in two charsets across a fold", kJis,
       "=?ISO-8859-1?B?SWYgeW91IGNhbiByZWFkIHRoaXMgeW8=?=\r\n"
       " =?ISO-8859-2?B?dSB1bmRlcnN0YW5kIHRoZSBleGFtcGxlLg==?=",
       "If you can read this you understand the example."},
      {"rfc: Hebrew, which CP932 lacks", kJis, "(=?iso-8859-8?b?7eXs+SDv4SDp7Oj08A==?=)",
       "(" + kGeta + kGeta + kGeta + kGeta + " " + kGeta + kGeta + " " + kGeta + kGeta + kGeta + kGeta +
           kGeta + ")"},

      // UTF-8 as today's mailers send it.
      {"UTF-8 B word", kJis, "=?UTF-8?B?5bGx55Sw5aSq6YOO?=", Cp932Of("山田太郎")},
      {"UTF-8 B words folded with a space", kJis,
       "=?UTF-8?B?5pel5pys6Kqe44Gu?=\r\n =?UTF-8?B?5Lu25ZCN44Gn44GZ?=", Cp932Of("日本語の件名です")},
      {"the same fold as extraction hands it over", kJis,
       "=?UTF-8?B?5pel5pys6Kqe44Gu?= =?UTF-8?B?5Lu25ZCN44Gn44GZ?=", Cp932Of("日本語の件名です")},
      {"lower-case charset and letter", kJis, "=?utf-8?b?5bGx55Sw5aSq6YOO?=", Cp932Of("山田太郎")},
      {"language suffix ignored", kJis, "=?UTF-8*ja?B?5bGx55Sw5aSq6YOO?=", Cp932Of("山田太郎")},
      {"character split between two B words", kJis, "=?UTF-8?B?44GC4w==?= =?UTF-8?B?gYTjgYY=?=",
       Cp932Of("あいう")},
      {"character split between two Q words", kJis, "=?UTF-8?Q?=E3=81?=\r\n =?utf-8?Q?=82?=", Cp932Of("あ")},
      {"no joining across charsets", kJis, "=?UTF-8?Q?=E3=81?= =?ISO-8859-1?Q?=82?=", kGeta + kGeta},
      {"plain text around words keeps its spaces", kJis,
       "Re: [list] =?UTF-8?B?5Lya6K2w44Gu?= =?UTF-8?B?44GK55+l44KJ44Gb?= fox jumped",
       "Re: [list] " + Cp932Of("会議のお知らせ") + " fox jumped"},
      {"UTF-8 and ISO-2022-JP side by side", kJis,
       "=?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?= =?UTF-8?B?5bGx55Sw5aSq6YOO?=", Cp932Of("テスト山田太郎")},
      {"wave dash and other look-alikes", kJis, "=?UTF-8?B?44Cc4oCW4oiS4oCUwqLCo8Ks?=",
       "\x81\x60\x81\x61\x81\x7C\x81\x5C\x81\x91\x81\x92\x81\xCA"},
      {"emoji", kJis, "=?UTF-8?B?44GK55ay44KM5qeY44Gn44GZ8J+YgA==?=", Cp932Of("お疲れ様です") + kGeta},
      {"emoji sequences: one geta per picture", kJis, "=?UTF-8?B?4p2k77iP8J+RqOKAjfCfkanigI3wn5Gn8J+RjfCfj70=?=",
       kGeta + kGeta + kGeta},
      {"accents dropped where CP932 lacks the letter", kJis,
       "=?UTF-8?B?w4VzYSBNw7xsbGVyLUzDvGRlbnNjaGVpZHQgw4Zyw7g=?=", "Asa Muller-Ludenscheidt AEro"},
      {"combining accents dropped", kJis, "=?UTF-8?B?ZcyBdGXMgQ==?=", "ete"},
      {"half-width katakana stays one byte", kJis, "=?UTF-8?B?772x772y772z?=", "\xB1\xB2\xB3"},
      {"broken UTF-8: one geta per bad run", kJis, "=?UTF-8?Q?a=FF=FEb?=", "a" + kGeta + "b"},
      {"UTF-8 cut at the end of the words", kJis, "=?UTF-8?Q?a=E3=81?= b", "a" + kGeta + " b"},
      {"Q: equals sign without hex digits", kJis, "=?UTF-8?Q?1=3D2_=zz?=", "1=2 =zz"},
      {"Q word in ISO-8859-1", kJis, "=?iso-8859-1?q?caf=E9_cr=E8me_br=FBl=E9e?=", "cafe creme brulee"},
      {"Windows quotes in a Latin-1 word", kJis, "=?ISO-8859-1?Q?=93quoted=94?=", Cp932Of("“quoted”")},

      // Other charsets.
      {"Korean", kJis, "=?EUC-KR?B?vsiz58fPvLy/5A==?=", kGeta + kGeta + kGeta + kGeta + kGeta},
      {"Korean under Outlook's label", kJis, "=?ks_c_5601-1987?B?vsiz58fPvLy/5A==?=",
       kGeta + kGeta + kGeta + kGeta + kGeta},
      {"Cyrillic", kJis, "=?KOI8-R?B?8NLJ18XU?=", Cp932Of("Привет")},
      {"Chinese", kJis, "=?GB2312?B?1tDOxA==?=", Cp932Of("中文")},
      {"Shift_JIS with an NEC special character", kJis, "=?Shift_JIS?B?h0A=?=", Cp932Of("①")},
      {"UTF-16 word", kJis, "=?UTF-16BE?B?AEEAQgBD?=", "ABC"},
      {"zero bytes in a UTF-8 word left out", kJis, "=?UTF-8?Q?a=00b?= =?UTF-8?B?AGMA?=", "abc"},
      {"EUC-JP word", kJis, "=?EUC-JP?B?pcaluaXI?=", Cp932Of("テスト")},
      {"ISO-2022-JP variants read as JIS", kJis, "=?iso-2022-jp-2*ja?q?=1B$B%F=1B(B?=", Cp932Of("テ")},
      {"unknown charset read as JIS", kJis, "=?x-unknown?B?GyRCJUYlOSVIGyhC?=", Cp932Of("テスト")},
      {"iconv options in a label are not passed on", kJis, "=?UTF-8//TRANSLIT?Q?caf=E9?=", "caf" + kGeta},

      // Raw header text.
      {"raw UTF-8 under JIS", kJis, "日本語 subject", Cp932Of("日本語 subject")},
      {"raw UTF-8 wave dash under JIS", kJis, "〜", "\x81\x60"},
      {"raw UTF-8 beside an encoded word", kJis, "件名: =?UTF-8?B?5bGx55Sw5aSq6YOO?=", Cp932Of("件名: 山田太郎")},
      {"raw UTF-8 only after a NUL", kJis, Bytes("\x1b$B%F\x1b(B\0\xE3\x81\x82"), Cp932Of("テ")},
      {"raw UTF-8 up to a NUL", kJis, Bytes("\xE3\x81\x82\0\xFF"), Cp932Of("あ")},
      {"raw 8-bit text that is not UTF-8 under JIS", kJis, "\x83\x65\x83\x58", "\x83\x65\x83\x58"},
      {"raw UTF-8 under Shift-JIS", kSjis, "\xE3\x81\x82", Cp932Of("あ")},
      {"raw UTF-8 under EUC", kEuc, "\xE3\x81\x82", Cp932Of("あ")},
      {"EUC half-width katakana", kEuc, "\x8E\xB1\x8E\xB2\x8E\xB3", "\xB1\xB2\xB3"},
      {"EUC JIS X 0212 character", kEuc, "\x8F\xB0\xA1" "abc", kGeta + "abc"},
  };
  // The name in the message identifies the row, since a failure does not stop the loop and several
  // rows may fail in one run.
  for (const HeaderCase& c : cases) {
    EXPECT_EQ(DecodeHeaderValue(c.value, c.spoolCode), c.expected) << c.name;
  }
}

}  // namespace
