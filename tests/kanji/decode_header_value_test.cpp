/*
 * Runs DecodeHeaderValue over whole header values. One table holds values whose result must be the
 * same under any spool code, because their raw text is ASCII and each encoded word carries its own
 * charset. The other holds values whose raw bytes change meaning with the spool code passed beside
 * them.
 */
#include "kanji/decode_header_value.h"

#include <gtest/gtest.h>

#include "named_case.h"

namespace {

// =?ISO-2022-JP?B?...?= holding テスト in JIS.
const std::string kTestWord = "=?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?=";
// The same three characters in Shift-JIS. The first is 0x25 0x46 in JIS and becomes 0x83 0x65.
const std::string kTestSjis = "\x83\x65\x83\x58\x83\x67";

// Results that do not depend on the spool code: ASCII-only values.
TEST(DecodeHeaderValue, EncodedWordsUnderEverySpoolCode) {
  const NamedCase cases[] = {
      {"B word", kTestWord, kTestSjis},
      {"lower-case b", "=?ISO-2022-JP?b?GyRCJUYlOSVIGyhC?=", kTestSjis},
      {"Q word in JIS", "=?ISO-2022-JP?Q?=1B$B%F%9%H=1B(B?=", kTestSjis},
      {"Q letter without escapes copies its text", "=?ISO-2022-JP?Q?GyRCJUYl?=", "GyRCJUYl"},
      {"UTF-8 word of ASCII", "=?utf-8?B?QUJD?=", "ABC"},
      {"space after the word kept", kTestWord + " abc", kTestSjis + " abc"},
      {"two spaces after the word kept", kTestWord + "  abc", kTestSjis + "  abc"},
      {"tab after the word kept as space", kTestWord + "\tabc", kTestSjis + " abc"},
      {"line break after the word kept as space", kTestWord + "\r\n abc", kTestSjis + "   abc"},
      {"space between two words dropped", "=?x?B?QUJD?= =?x?B?REVG?=", "ABCDEF"},
      {"tabs and line breaks between two words dropped", "=?x?B?QUJD?=\r\n\t =?x?B?REVG?=", "ABCDEF"},
      {"text between two words kept", "=?x?B?QUJD?= - =?x?B?REVG?=", "ABC - DEF"},
      {"word inside a run", "abc=?x?B?QUJD?=def", "abcABCdef"},
      {"text before the word kept", "Re: " + kTestWord, "Re: " + kTestSjis},
      {"ends inside the text", "Re: =?x?B?QUJD", "Re: =?x?B?QUJD"},
      {"ends on the question mark", "Re: =?x?B?QUJD?", "Re: =?x?B?QUJD?"},
      {"ends inside the charset", "a =?iso-2022", "a =?iso-2022"},
      {"ends after the letter", "a =?x?B", "a =?x?B"},
      {"bare =?", "=?", "=?"},
      {"equals sign alone is text", "a=b", "a=b"},
      {"unfinished word after a finished one", "=?x?B?QUJD?= =?x?B?RE", "ABC =?x?B?RE"},
      {"Q word then B word", "pre =?x?Q?abc?= mid =?y?B?QUJD?= post", "pre abc mid ABC post"},
      {"=? that begins no word is text", "a =?foo?= b =?x?B?QUJD?=", "a =?foo?= b ABC"},
      {"unknown encoding letter is text", "=?x?Z?QUJD?= =?x?B?QUJD?=", "=?x?Z?QUJD?= ABC"},
      {"open JIS shift ends with its word", "=?x?B?GyRCJUY=?==?x?B?QUJD?=", "\x83\x65" "ABC"},
      {"open JIS shift does not reach the text", "=?x?B?GyRCJUY=?=ab", "\x83\x65" "ab"},
      {"decoded line break becomes a space", "=?x?B?YQ0KYg==?=", "a  b"},
      {"decoded Shift-JIS passes", "=?shift_jis?B?g2U=?=", "\x83\x65"},
      {"decoded zero byte ends the word", "=?x?B?QQBC?=z", "Az"},
      {"empty word", "=?x?B?" "?=z", "z"},
      {"tab, CR and LF become spaces", "a\tb\rc\nd", "a b c d"},
      {"other control bytes stay", "a\x01" "b\x7F", "a\x01" "b\x7F"},
      {"value ends at its first NUL", Bytes("ab\0=?x?B?QUJD?="), "ab"},
      {"empty", "", ""},
  };
  // 0 and 7 are none of the named codes and must give the same results.
  for (int spoolCode : {kSpoolCodeJis, kSpoolCodeShiftJis, kSpoolCodeEuc, 0, 7}) {
    for (const NamedCase& c : cases) {
      EXPECT_EQ(DecodeHeaderValue(c.input, spoolCode), c.expected)
          << c.name << ", SpoolCode " << spoolCode;
    }
  }
}

// A case that also carries its spool code, for inputs whose result depends on it.
struct SpoolCase {
  const char* name;
  int spoolCode;
  std::string input;
  std::string expected;
};

TEST(DecodeHeaderValue, WholeValueConversionBySpoolCode) {
  // The same bytes appear under different codes: 0xA5 0xC6 is one kanji-width character under EUC,
  // giving 0x83 0x65, but stays as it is under Shift-JIS, where each byte is a half-width
  // katakana. An encoded word beside raw text converts by its own label whatever the code.
  const SpoolCase cases[] = {
      {"JIS raw kanji", kSpoolCodeJis, "\x1b$B%F\x1b(B", "\x83\x65"},
      {"JIS half-width katakana", kSpoolCodeJis, "\x1b(IABC", "\xC1\xC2\xC3"},
      {"JIS raw kanji beside a word", kSpoolCodeJis, "\x1b$B%F\x1b(B " + kTestWord,
       "\x83\x65 " + kTestSjis},
      {"EUC kanji", kSpoolCodeEuc, "\xA5\xC6", "\x83\x65"},
      {"EUC half-width katakana", kSpoolCodeEuc, "\x8E\xB1" "A", "\xB1" "A"},
      {"EUC kanji beside a word", kSpoolCodeEuc, "\xA5\xC6:" + kTestWord, "\x83\x65:" + kTestSjis},
      {"Shift-JIS passes", kSpoolCodeShiftJis, kTestSjis + " abc \x81\x40", kTestSjis + " abc \x81\x40"},
      {"unknown code is Shift-JIS", 0, kTestSjis, kTestSjis},
      {"JIS bytes kept under Shift-JIS", kSpoolCodeShiftJis, "\x1b$B%F\x1b(B", "\x1b$B%F\x1b(B"},
      {"EUC bytes kept under Shift-JIS", kSpoolCodeShiftJis, "\xA5\xC6", "\xA5\xC6"},
  };
  for (const SpoolCase& c : cases) {
    EXPECT_EQ(DecodeHeaderValue(c.input, c.spoolCode), c.expected) << c.name;
  }
}

}  // namespace
