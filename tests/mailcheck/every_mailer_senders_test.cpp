// From lines in the shapes today's mailers write, and the name and address
// the list shows for them, under every spool code.
#include <gtest/gtest.h>

#include "cp932_of.h"
#include "kanji/decode_header_value.h"
#include "mailcheck/header_result.h"
#include "settings/settings_record.h"

namespace {

// The expected texts are in the program's CP932, while from holds the raw bytes as they arrive.
// name appears in failure messages alone.
struct FromCase {
  const char* name;
  std::string from;  // the value after "From: "
  std::string shownName;
  std::string shownAddress;
};

// Wraps the value in a complete TOP reply: status line, headers, empty line and closing dot. The
// spool code is a global setting that stays as set, so each call sets it anew before reading.
HeaderResult Read(const std::string& from, int spoolCode) {
  Settings.SpoolCode = spoolCode;
  return ReadHeaderResult("+OK\r\nFrom: " + from + "\r\nSubject: s\r\n\r\n.\r\n");
}

// For values whose result must not depend on the spool code: raw UTF-8, encoded words and plain
// ASCII.
void ExpectUnderEverySpoolCode(const FromCase& c) {
  for (int spoolCode : {kSpoolCodeJis, kSpoolCodeShiftJis, kSpoolCodeEuc}) {
    HeaderResult result = Read(c.from, spoolCode);
    EXPECT_EQ(result.name, c.shownName) << c.name << ", SpoolCode " << spoolCode;
    EXPECT_EQ(result.address, c.shownAddress) << c.name << ", SpoolCode " << spoolCode;
  }
}

// RFC 6532: Python's email package with SMTPUTF8, nodemailer, Gmail.
TEST(EveryMailersSenders, RawUtf8AddressesAndNames) {
  // A bare address serves as name and address alike. CP932 has no é, so the Latin address is shown
  // with a plain e.
  const FromCase cases[] = {
      {"UTF-8 local part", "やまだ@example.jp", Cp932Of("やまだ@example.jp"), Cp932Of("やまだ@example.jp")},
      {"UTF-8 name and address", "山田 太郎 <やまだ@例え.jp>", Cp932Of("山田 太郎"), Cp932Of("やまだ@例え.jp")},
      {"quoted UTF-8 name", "\"山田, 太郎\" <taro@example.jp>", Cp932Of("山田, 太郎"), "taro@example.jp"},
      {"UTF-8 name whose last byte Shift-JIS would pair with the quote", "\"会議室\" <room@x>", Cp932Of("会議室"), "room@x"},
      {"encoded name, UTF-8 address", "=?utf-8?b?5bGx55Sw?= <やまだ@x>", Cp932Of("山田"), Cp932Of("やまだ@x")},
      {"UTF-8 address and comment", "やまだ@x (山田)", Cp932Of("山田"), Cp932Of("やまだ@x")},
      {"Latin address", "josé@example.es", "jose@example.es", "jose@example.es"},
      {"ASCII address as it was", "Taro <taro@example.jp>", "Taro", "taro@example.jp"},
  };
  for (const FromCase& c : cases) ExpectUnderEverySpoolCode(c);
}

// An encoded word is the name's, never the address's.
TEST(EveryMailersSenders, EncodedWordsStayOutOfTheAddress) {
  // Without brackets the whole value becomes the name, "山田 yamada@x", and the address is just the
  // part with the at sign. Inside brackets the text is taken as it stands and not decoded.
  const FromCase cases[] = {
      {"only an encoded word", "=?UTF-8?B?5bGx55Sw?=", Cp932Of("山田"), ""},
      {"encoded word before a bare address", "=?UTF-8?B?5bGx55Sw?= yamada@x", Cp932Of("山田") + " yamada@x",
       "yamada@x"},
      {"encoded comment", "yamada@x (=?ISO-2022-JP?B?GyRCOzNFRBsoQg==?=)", Cp932Of("山田"), "yamada@x"},
      {"encoded word inside the brackets is the address's", "Y <=?x?B?QQ==?=@x>", "Y", "=?x?B?QQ==?=@x"},
  };
  for (const FromCase& c : cases) ExpectUnderEverySpoolCode(c);
}

// Mailing-list software and some clients put several mailboxes in From.
TEST(EveryMailersSenders, FirstOfSeveralMailboxes) {
  // A comma ends the first mailbox only outside quotes and comments and once an address has been
  // seen. In "a@x, ..." it separates; in "Sato, Hanako <h@x>" no address precedes it, so it
  // belongs to the name. An at sign inside quotes does not count as an address. Of nested comments
  // just the outer parentheses are removed.
  const FromCase cases[] = {
      {"bare address first", "a@x, \"Andr=?utf-8?q?=C3=A9?=\" <b@y>", "a@x", "a@x"},
      {"raw UTF-8 second", "a@x, \"André\" <b@y>", "a@x", "a@x"},
      {"angle address first", "\"Sato\" <s@x>, Suzuki <t@y>", "Sato", "s@x"},
      {"comma in quotes", "\"Sato, Hanako\" <h@x>, t@y", "Sato, Hanako", "h@x"},
      {"comma in a comment", "h@x (Sato, Hanako), t@y", "Sato, Hanako", "h@x"},
      {"nested comment", "h@x (Sato (Hanako, HR)), t@y", "Sato (Hanako, HR)", "h@x"},
      {"unquoted comma in a name is no separator", "Sato, Hanako <h@x>", "Sato, Hanako", "h@x"},
      {"encoded names", "=?UTF-8?B?5bGx55Sw?= <y@x>, =?UTF-8?B?5aSq6YOO?= <t@x>", Cp932Of("山田"), "y@x"},
      {"blank before the comma", "a@x , b@y", "a@x", "a@x"},
      {"quoted at sign", "\"a@x, b\" <c@y>", "a@x, b", "c@y"},
  };
  for (const FromCase& c : cases) ExpectUnderEverySpoolCode(c);
}

TEST(EveryMailersSenders, EmptyQuotedNameShowsTheAddressAsNoNameDoes) {
  // With no usable name the address stands in with its brackets, "<a@x>", whereas a bare "a@x" is
  // shown without them. Quotes around nothing or a blank count as no name.
  const FromCase cases[] = {
      {"empty quotes", "\"\" <a@x>", "<a@x>", "a@x"},
      {"blank quotes", "\" \" <a@x>", "<a@x>", "a@x"},
      {"no name", "<a@x>", "<a@x>", "a@x"},
  };
  for (const FromCase& c : cases) ExpectUnderEverySpoolCode(c);
}

// The spool's own kanji read as before: Shift-JIS, EUC-JP and JIS names.
TEST(EveryMailersSenders, SpoolKanjiNamesAsBefore) {
  // These values are raw bytes in one particular encoding, so each case names the spool code it is
  // read under instead of running through all three.
  struct SpoolFrom {
    const char* name;
    int spoolCode;
    std::string from;
    std::string shownName;
    std::string shownAddress;
  };
  // Several of these bytes look like ASCII syntax. In 0x95 0x5C the second byte equals a
  // backslash; read as an escape, it would swallow the closing quote. Between the JIS escape
  // sequences "0," is a single kanji, so its 0x2C must not end the mailbox, while the comma after
  // <a@x> does. In EUC the 0x8E prefix marks half-width katakana and is dropped: 0x8E 0xB6 becomes
  // 0xB6.
  const SpoolFrom cases[] = {
      {"Shift-JIS with a 0x5C trail byte", kSpoolCodeShiftJis, "\"\x95\\\" <h@x>", "\x95\\", "h@x"},
      {"Shift-JIS name, comma after", kSpoolCodeShiftJis, "\x8E\x52\x93\x63 <y@x>, b@y", Cp932Of("山田"), "y@x"},
      {"EUC name", kSpoolCodeEuc, "\xBB\xB3\xC5\xC4 <y@x>", Cp932Of("山田"), "y@x"},
      {"EUC half-width katakana", kSpoolCodeEuc, "\x8E\xB6\x8E\xC0 <k@x>", "\xB6\xC0", "k@x"},
      {"JIS name", kSpoolCodeJis, "\x1b$B;3ED\x1b(B <y@x>", Cp932Of("山田"), "y@x"},
      {"JIS kanji bytes are no comma", kSpoolCodeJis, "\x1b$B0,\x1b(B <a@x>, b@y", Cp932Of("穐"), "a@x"},
  };
  for (const SpoolFrom& c : cases) {
    HeaderResult result = Read(c.from, c.spoolCode);
    EXPECT_EQ(result.name, c.shownName) << c.name;
    EXPECT_EQ(result.address, c.shownAddress) << c.name;
  }
}

}  // namespace
