// Header values in the shapes mutt, neomutt, s-nail, Python's email package,
// nodemailer and Outlook write them, and the Shift-JIS line the list must show.
#include <gtest/gtest.h>

#include "cp932_of.h"
#include "kanji/decode_header_value.h"
#include "named_case.h"

namespace {

// Expected where CP932 has neither the character nor a usual substitute, and where bytes cannot be
// read in the word's charset.
const std::string kGeta = "\x81\xAC";  // 〓
// The 0 stands for a value that is none of the named codes.
constexpr int kAllSpoolCodes[] = {kSpoolCodeJis, kSpoolCodeShiftJis, kSpoolCodeEuc, 0};

// For values whose result must not depend on the spool code. EXPECT_EQ lets the loop go on, so one
// failing case reports each code it fails under.
void ExpectUnderEverySpoolCode(const NamedCase& c) {
  for (int spoolCode : kAllSpoolCodes) {
    EXPECT_EQ(DecodeHeaderValue(c.input, spoolCode), c.expected) << c.name << ", SpoolCode " << spoolCode;
  }
}

// glibc's encoder (mutt's send_charset) writes these escapes.
TEST(EveryMailersHeaders, Iso2022JpExtensionsAndHalfWidthKatakana) {
  // The escapes inside the word choose the character set, even where the plain label does not
  // announce them: GyQoTy0h is ESC $ ( O followed by 0x2D 0x21, JIS X 0213 row 13 cell 1, and
  // gives ① under both labels. In the single-shift row ESC . F names ISO-8859-7 and ESC N takes
  // the next byte, 0x24, from its high half: 0xA4, the euro sign, spelt EUR. A Korean or 0213
  // character that CP932 lacks costs one geta, and the text after it must still come out right.
  const NamedCase cases[] = {
      {"-3: half-width katakana", "=?iso-2022-jp-3?B?GyhJNkA2RRsoQiAbKElDPUQbKEI=?=",
       "\xB6\xC0\xB6\xC5 \xC3\xBD\xC4"},
      {"-2: half-width katakana", "=?iso-2022-jp-2?B?GyhJNkA2RRsoQiAbKElDPUQbKEI=?=",
       "\xB6\xC0\xB6\xC5 \xC3\xBD\xC4"},
      {"plain label: half-width katakana by the own path", "=?ISO-2022-JP?B?GyhJNkA2RRsoQg==?=", "\xB6\xC0\xB6\xC5"},
      {"-2: JIS X 0212 accents", "=?iso-2022-jp-2?B?Q2FmGyQoRCsxGyhCIBskQkZ8S1wbKEI=?=", "Cafe " + Cp932Of("日本")},
      {"-3: JIS X 0213 accents", "=?iso-2022-jp-3?B?Q2FmGyQoTylfGyhCIBskQkZ8S1wbKEI=?=", "Cafe " + Cp932Of("日本")},
      {"-2: ISO-8859-7 high half by single shift", "=?ISO-2022-JP-2?B?U3RyYRskKEQpThsoQmUgGy5GG04k?=",
       "Strasse EUR"},
      {"-2: GB 2312", "=?iso-2022-jp-2?B?GyRBIlk=?=", Cp932Of("①")},
      {"-2: KS C 5601 beside Japanese", "=?iso-2022-jp-2?B?GyQoQ0dRMTk+bhsoQiAbJEIlRiU5JUgbKEI=?=",
       kGeta + kGeta + kGeta + " " + Cp932Of("テスト")},
      {"-3: JIS X 0213 plane 1", "=?iso-2022-jp-3?B?GyQoTy0h?=", Cp932Of("①")},
      {"-3: JIS X 0213:2004 kanji CP932 lacks", "=?ISO-2022-JP-3?B?GyQoUU9UJGsbKEI=?=", kGeta + Cp932Of("る")},
      {"-3: 0213 kanji beside 0208", "=?iso-2022-jp-3?B?GyQoT35lMzAbKEI=?=", kGeta + Cp932Of("外")},
      {"-2004 label", "=?ISO-2022-JP-2004?B?GyQoUU9UJGsbKEI=?=", kGeta + Cp932Of("る")},
      {"CSISO2022JP2 label", "=?CSISO2022JP2?B?R3IbJChEK2QpThsoQmU=?=", "Grusse"},
      {"plain label holding a 0213 escape", "=?ISO-2022-JP?B?GyQoTy0h?=", Cp932Of("①")},
      {"plain label holding a 0212 escape", "=?iso-2022-jp?B?GyQoRGw/GyRCMzAbKEI=?=", kGeta + Cp932Of("外")},
      {"language suffix", "=?iso-2022-jp-3*ja?B?GyQoTy0h?=", Cp932Of("①")},
      {"Q encoding", "=?ISO-2022-JP-2?Q?Caf=1B$(D+1=1B(B?=", "Cafe"},
      // The own path's mapping stays for the plain label: NEC row 13.
      {"plain label keeps NEC row 13", "=?ISO-2022-JP?B?GyRCLSEbKEI=?=", "\x87\x40"},
      {"plain label keeps its kana", "=?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?=", Cp932Of("テスト")},
      {"a stray ESC is no escape sequence", "=?ISO-2022-JP?B?QRs=?=", "A\x1b"},
  };
  for (const NamedCase& c : cases) ExpectUnderEverySpoolCode(c);
}

// Runs under the JIS code alone, since raw escape sequences are kept as plain bytes under
// Shift-JIS.
TEST(EveryMailersHeaders, RawIso2022JpUnderTheJisSpoolCode) {
  const NamedCase cases[] = {
      {"half-width katakana", "\x1b(I6@6E\x1b(B abc", "\xB6\xC0\xB6\xC5 abc"},
      {"katakana shift left open", "\x1b(I6@", "\xB6\xC0"},
      {"JIS X 0213", "\x1b$(O-!\x1b(B", Cp932Of("①")},
      {"JIS X 0212 beside an encoded word", "\x1b$(Dl?\x1b$B30\x1b(B =?UTF-8?B?5bGx55Sw?=",
       kGeta + Cp932Of("外 山田")},
      {"kanji as before", "\x1b$B%F%9%H\x1b(B", Cp932Of("テスト")},
  };
  for (const NamedCase& c : cases) {
    EXPECT_EQ(DecodeHeaderValue(c.input, kSpoolCodeJis), c.expected) << c.name;
  }
}

// RFC 6532 mail (Python's email package with SMTPUTF8, nodemailer, Gmail):
// raw UTF-8 header text.
TEST(EveryMailersHeaders, RawUtf8UnderEverySpoolCode) {
  // Literals with Japanese text hold UTF-8 only if the compiler's narrow literal encoding is
  // UTF-8; the first row spells its bytes out. In the folded row CR, LF and the space after them
  // each count, which gives three spaces.
  const NamedCase cases[] = {
      {"kanji", "\xE4\xBC\x9A\xE8\xAD\xB0", Cp932Of("会議")},
      {"kana and ASCII", "Re: テストのお知らせ", Cp932Of("Re: テストのお知らせ")},
      {"half-width katakana", "ｶﾀｶﾅ", "\xB6\xC0\xB6\xC5"},
      {"Latin accents", "Grüße aus Köln", "Grusse aus Koln"},
      {"beside an encoded word", "件名 =?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?=", Cp932Of("件名 テスト")},
      {"emoji", "お疲れ様です😀", Cp932Of("お疲れ様です") + kGeta},
      {"folded", "会議の\r\n お知らせ", Cp932Of("会議の   お知らせ")},
  };
  for (const NamedCase& c : cases) ExpectUnderEverySpoolCode(c);
}

// Same layout as the struct in decode_header_value_test.cpp; the unnamed namespace keeps the two
// apart.
struct SpoolCase {
  const char* name;
  int spoolCode;
  std::string input;
  std::string expected;
};

// Shift-JIS and EUC-JP that stays Shift-JIS and EUC-JP: no sequence of it is
// well-formed UTF-8, or some byte is not.
TEST(EveryMailersHeaders, RawShiftJisAndEucReadAsBefore) {
  // The choice of UTF-8 is made for the value as a whole. The EUC name ends in 0xCF 0xBA, which
  // alone would be well-formed UTF-8 (U+03FA), but it begins with 0xBB, which cannot start a
  // character, so the whole value is read as EUC.
  const SpoolCase cases[] = {
      {"Shift-JIS kanji", kSpoolCodeShiftJis, "\x89\xEF\x8B\x63", "\x89\xEF\x8B\x63"},
      {"Shift-JIS half-width katakana", kSpoolCodeShiftJis, "\xB6\xC0\xB6\xC5", "\xB6\xC0\xB6\xC5"},
      {"Shift-JIS beside a UTF-8 word", kSpoolCodeShiftJis, "\x83\x65 =?UTF-8?B?5bGx55Sw?=",
       "\x83\x65 " + Cp932Of("山田")},
      {"EUC kanji", kSpoolCodeEuc, "\xB2\xF1\xB5\xC4", Cp932Of("会議")},
      {"EUC name", kSpoolCodeEuc, "\xBB\xB3\xC5\xC4\xC2\xC0\xCF\xBA", Cp932Of("山田太郎")},
      {"EUC half-width katakana", kSpoolCodeEuc, "\x8E\xB6\x8E\xC0", "\xB6\xC0"},
      {"8-bit bytes that are not UTF-8 under JIS", kSpoolCodeJis, "\x83\x65\x83\x58", "\x83\x65\x83\x58"},
  };
  for (const SpoolCase& c : cases) {
    EXPECT_EQ(DecodeHeaderValue(c.input, c.spoolCode), c.expected) << c.name;
  }
}

// Labels iconv cannot open: what Mailman, old Eudora and mis-set mailers send.
TEST(EveryMailersHeaders, CharsetsIconvCannotOpen) {
  // With no usable charset the bytes themselves decide: well-formed UTF-8 is read as such, JIS
  // escapes are followed, and any other 8-bit byte becomes a geta. Here 0xDE 0xF0 gives two getas,
  // one per byte, whereas a bad run in a word labelled UTF-8 gives one for the whole run. No
  // Latin-1 guess is made, so 0xE9 is a geta and not an e. A zero byte ends the word but not the
  // value, so the c after it is kept.
  const NamedCase cases[] = {
      {"unknown-8bit holding UTF-8", "=?unknown-8bit?q?b=C3=A1z?=", "baz"},
      {"x-unknown holding Latin-1", "=?x-unknown?q?caf=E9?=", "caf" + kGeta},
      {"every other 8-bit byte one geta", "=?x-mac-iceland?q?=DE=F0r?=", kGeta + kGeta + "r"},
      {"ASCII stays", "=?x-unknown?B?cGxhaW4gdGV4dA==?=", "plain text"},
      {"ISO-2022-JP under a misspelt label", "=?iso-2022-jpx?B?GyRCJUYlOSVIGyhC?=", Cp932Of("テスト")},
      {"JIS around an 8-bit byte", "=?x-unknown?q?=1B$B%F=1B(B=FF=1B$B%9=1B(B?=",
       Cp932Of("テ") + kGeta + Cp932Of("ス")},
      {"half-width katakana escape honoured", "=?x-unknown?B?GyhJNkA=?=", "\xB6\xC0"},
      {"iconv options in a label are not passed on", "=?UTF-8//TRANSLIT?Q?caf=E9?=", "caf" + kGeta},
      {"empty label", "=??B?5bGx55Sw?=", Cp932Of("山田")},
      {"ends at a zero byte", "=?x-unknown?q?a=00b?=c", "ac"},
  };
  for (const NamedCase& c : cases) ExpectUnderEverySpoolCode(c);
}

// Base64 as careless encoders write it and as RFC 2045 decoders read it.
TEST(EveryMailersHeaders, LooseBase64) {
  // In the JIS word missing its padding, the two leftover letters Qg hold the B of the closing ESC
  // ( B; losing them would leave a cut-off escape at the end of the text. Skipping a stray byte
  // must not count it as a letter, or each later group would shift by six bits.
  const NamedCase cases[] = {
      {"no padding, three letters", "=?utf-8?b?dmk?=", "vi"},
      {"no padding, two letters", "=?utf-8?b?dg?=", "v"},
      {"no padding on kanji", "=?UTF-8?B?5bGx55SwIOWkqumDjg?=", Cp932Of("山田 太郎")},
      {"byte outside the alphabet skipped", "=?utf-8?b?dm-k=?=", "vi"},
      {"control byte skipped", "=?utf-8?b?dm\x7Fk=?=", "vi"},
      {"URL-safe letters skipped", "=?utf-8?b?dm_k?=", "vi"},
      {"padding stops the word", "=?utf-8?b?dmk=dmk=?=", "vi"},
      {"JIS word without padding", "=?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?=", Cp932Of("テスト")},
      {"JIS word missing its padding", "=?ISO-2022-JP?B?GyRCQkBPOhsoQg?=", Cp932Of("太郎")},
      {"JIS word with a stray byte", "=?ISO-2022-JP?B?GyRC*JUYlOSVIGyhC?=", Cp932Of("テスト")},
  };
  for (const NamedCase& c : cases) ExpectUnderEverySpoolCode(c);
}

// Characters CP932 lacks that have a usual spelling or a look-alike.
TEST(EveryMailersHeaders, UsualSpellingsWhereCp932LacksTheCharacter) {
  // A spelling may be longer than one character, so output length does not follow the character
  // count: four euro signs give twelve bytes. Spellings apply only where CP932 lacks the
  // character, which is why the ellipsis keeps its own code.
  const NamedCase cases[] = {
      {"sharp s", "=?UTF-8?Q?Stra=C3=9Fe?=", "Strasse"},
      {"capital sharp s", "=?UTF-8?B?4bqe?=", "SS"},
      {"ligatures", "=?UTF-8?B?w4ZyZSDDpiDFkmlsIMWTdXZyZQ==?=", "AEre ae OEil oeuvre"},
      {"en dash", "=?UTF-8?B?MTAg4oCTIDEy?=", "10 - 12"},
      {"figure dash", "=?UTF-8?B?NTU14oCSMDEyMw==?=", "555-0123"},
      {"euro sign", "=?UTF-8?B?4oKsIDUwIMO8YmVyd2llc2Vu?=", "EUR 50 uberwiesen"},
      {"euro in Windows-1252", "=?windows-1252?Q?=80_5?=", "EUR 5"},
      {"trade mark, copyright, registered", "=?UTF-8?B?Wm9vbeKEoiDCqSAyMDI2IMKu?=", "Zoom" "TM (C) 2026 (R)"},
      {"ellipsis stays CP932's", "=?UTF-8?B?5b6F44Gj44Gm4oCm?=", Cp932Of("待って…")},
      {"a spelling among many kanji", "=?UTF-8?B?5pel5pys6Kqe4oKs5pel5pys6Kqe5pel5pys6Kqe?=",
       Cp932Of("日本語") + "EUR" + Cp932Of("日本語日本語")},
      {"only spellings", "=?UTF-8?B?4oKs4oKs4oKs4oKs?=", "EUREUREUREUR"},
      {"accented letters as before", "=?UTF-8?Q?M=C3=BCller?=", "Muller"},
  };
  // Encoded words carry their charset, so the spool code must make no difference here either.
  for (const NamedCase& c : cases) ExpectUnderEverySpoolCode(c);
}

}  // namespace
