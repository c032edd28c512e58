/*
 * Tests the last step to CP932 at two levels: code points through AppendAsCp932, and bytes in a
 * named charset through CharsetToCp932. The later tests open many charsets in turn, because
 * descriptors are kept between calls and reuse must not change a result.
 */
#include "kanji/unicode_to_cp932.h"

#include <gtest/gtest.h>

#include <string>

#include "cp932_of.h"
#include "kanji/charset_to_cp932.h"
#include "kanji/decode_header_value.h"

namespace {

const std::string kGeta = "\x81\xAC";

// Holds UTF-32 text, so a row can contain values that are not valid characters.
struct UnicodeCase {
  const char* name;
  std::u32string text;
  std::string expected;
};

// AppendAsCp932 adds to its output argument; this starts from an empty string so that a row sees
// its own bytes alone.
std::string AsCp932(const std::u32string& text) {
  std::string out;
  AppendAsCp932(text, out);
  return out;
}

TEST(AppendAsCp932, ReplacesWhatCp932Lacks) {
  const UnicodeCase cases[] = {
      {"CP932 text as iconv gives it", U"テスト①ｱ~\\", Cp932Of("テスト①ｱ~\\")},
      {"Latin-1 letters", U"ÀÉÎÕÜÇÑÝàéîõüçñÿ", "AEIOUCNYaeioucny"},
      {"stroke letters", U"ØøĐđŁłĦħ", "OoDdLlHh"},
      {"Latin Extended-A and B", U"ŐőŠšŽžȘșȚțǍǎ", "OoSsZzSsTtAa"},
      {"Vietnamese", U"ẾếỮữ", "EeUu"},
      {"Greek with tonos", U"άέΌ", Cp932Of("αεΟ")},
      {"Cyrillic with breve", U"ўЎ", Cp932Of("уУ")},
      {"Cyrillic CP932 holds stays", U"ёЙ", Cp932Of("ёЙ")},
      {"usual spellings", U"ÆßŒ€™©®–‒", "AEssOEEURTM(C)(R)--"},
      {"no base letter and no spelling", U"ÞðŁ", kGeta + kGeta + "L"},
      {"combining accents add nothing", U"e\u0301a\u0308", "ea"},
      {"variation selector and skin tone add nothing", U"\u2764\uFE0F\U0001F44D\U0001F3FD", kGeta + kGeta},
      {"joined pictures are one", U"\U0001F468\u200D\U0001F469\u200D\U0001F467", kGeta},
      {"a joiner between CP932 characters drops nothing", U"a\u200Db", "ab"},
      {"a flag is one picture", U"\U0001F1EF\U0001F1F5\U0001F1FA\U0001F1F8\U0001F1EB", kGeta + kGeta + kGeta},
      {"invisible format characters add nothing", U"\uFEFFa\u200Bb\u00ADc\u200Fd\u2066e\u2069", "abcde"},
      {"other spaces become plain ones", U"a\u00A0:\u2009b\u202Fc\u3000", Cp932Of("a : b c\u3000")},
      {"surrogate code point", U"a\xD800" "b", "a" + kGeta + "b"},
      {"beyond Unicode", U"a\x110000" "b", "a" + kGeta + "b"},
      {"Hangul", U"한글", kGeta + kGeta},
      {"empty", U"", ""},
  };
  for (const UnicodeCase& c : cases) {
    EXPECT_EQ(AsCp932(c.text), c.expected) << c.name;
  }
}

TEST(CharsetToCp932, MarksEachRunOfBadBytesOnce) {
  // 0xFF 0xFE 0xFD is one run and gives one geta; the character cut off by the end gives the
  // other.
  EXPECT_EQ(CharsetToCp932("a\xFF\xFE\xFD" "b\xE3\x81", "UTF-8"), "a" + kGeta + "b" + kGeta);
  // The explicit length carries the zero byte in; a bare literal would stop before it. It is left
  // out, and the text after it is still converted, as the next check shows with a bad byte.
  EXPECT_EQ(CharsetToCp932(std::string_view("a\0b", 3), "UTF-8"), "ab");
  EXPECT_EQ(CharsetToCp932(std::string_view("a\0\xFF", 3), "UTF-8"), "a" + kGeta);
  EXPECT_FALSE(CanConvertToCp932("NO-SUCH-CHARSET"));
}

// More charsets than the descriptor cache holds, twice over: an entry given
// up for a new one must never be used again.
TEST(CharsetToCp932, StaysRightPastTheDescriptorCache) {
  const char* const charsets[] = {"ISO-8859-2", "ISO-8859-3", "ISO-8859-4",  "ISO-8859-9",  "ISO-8859-10",
                                  "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "ISO-8859-16", "CP1250",
                                  "CP1252",     "CP1254",     "CP1257",      "KOI8-U",      "MACINTOSH",
                                  "CP850",      "CP437",      "UTF-8",       "UTF-7",       "EUC-JP"};
  // The second round asks again for charsets opened early in the first.
  for (int round = 0; round < 2; ++round) {
    for (const char* charset : charsets) {
      // The charset name is part of the text, so each result differs from the others. The text is
      // ASCII and underscores become spaces.
      std::string value = std::string("=?") + charset + "?Q?Mail_from_" + charset + "?=";
      EXPECT_EQ(DecodeHeaderValue(value, kSpoolCodeJis), std::string("Mail from ") + charset) << charset;
    }
  }
}

// A charset whose descriptor has waited while others were opened, then used
// for text that needs the per-character path: whatever the cache's size, one
// round opens the second descriptor just as the first is the oldest entry.
TEST(CharsetToCp932, NoDescriptorIsClosedWhileInUse) {
  // Names for one charset, so the expected bytes stay the same while the name changes from turn to
  // turn.
  const char* const latin1[] = {"ISO-8859-1", "ISO_8859-1", "LATIN1", "L1", "ISO8859-1", "CP819",
                                "IBM819", "ISO-IR-100", "CSISOLATIN1", "ISO_8859-1:1987", "8859_1", "ISO88591"};
  for (int others = 0; others < 40; ++others) {
    const char* charset = latin1[others % std::size(latin1)];
    ASSERT_TRUE(CanConvertToCp932(charset));
    // Both numbers go into the name, so no name repeats and each call asks for something new.
    for (int i = 0; i < others; ++i) CanConvertToCp932("X-NONE-" + std::to_string(others) + "-" + std::to_string(i));
    // 0xE9 is é, reduced to e, and 0xA4 is a currency sign that CP932 lacks, so both need the
    // per-character path.
    EXPECT_EQ(CharsetToCp932("caf\xE9 \xA4", charset), "cafe " + kGeta) << charset << " after " << others;
  }
}

}  // namespace
