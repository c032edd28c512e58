// Raw 8-bit header text that reads as UTF-8 is taken for UTF-8 under every
// spool code. Random kanji and kana strings in Shift-JIS and EUC-JP show how
// rarely that misreads the spool's own text: the rates are printed, and a
// bound catches a rule grown looser.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "kanji/decode_header_value.h"

namespace {

constexpr int kStrings = 3000;
constexpr int kLongest = 12;  // characters

// A JIS X 0208 character of rows 4 and 5 (kana) or 16 to 83 (kanji levels 1
// and 2), with its row and cell.
struct JisCharacter {
  unsigned row, cell;
};

JisCharacter RandomJis(std::mt19937& random) {
  std::uniform_int_distribution<unsigned> pick(0, 3);
  if (pick(random) == 0) {  // a quarter kana: hiragana 1-83, katakana 1-86
    unsigned row = std::uniform_int_distribution<unsigned>(4, 5)(random);
    return {row, std::uniform_int_distribution<unsigned>(1, row == 4 ? 83 : 86)(random)};
  }
  unsigned row = std::uniform_int_distribution<unsigned>(16, 83)(random);
  return {row, std::uniform_int_distribution<unsigned>(1, row == 47 ? 51 : 94)(random)};
}

void AppendSjis(JisCharacter c, std::string& out) {
  unsigned j1 = c.row + 0x20, j2 = c.cell + 0x20;
  unsigned s1 = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
  unsigned s2 = (j1 & 1) ? j2 + 0x1F + (j2 + 0x1F >= 0x7F ? 1 : 0) : j2 + 0x7E;
  out += static_cast<char>(s1);
  out += static_cast<char>(s2);
}

void AppendEuc(JisCharacter c, std::string& out) {
  out += static_cast<char>(c.row + 0xA0);
  out += static_cast<char>(c.cell + 0xA0);
}

struct Rate {
  int misread = 0;
  int shortMisread = 0;  // of strings of one to three characters
  int shortStrings = 0;
};

// Each string in both codes, half-width katakana among the characters when
// asked; a string is misread when the list would not show its Shift-JIS form.
void Measure(bool halfWidth, Rate& sjis, Rate& euc) {
  std::mt19937 random(23);
  std::uniform_int_distribution<int> length(1, kLongest);
  std::uniform_int_distribution<unsigned> halfWidthKana(0xA1, 0xDF);
  std::bernoulli_distribution takeHalfWidth(halfWidth ? 0.5 : 0.0);
  for (int i = 0; i < kStrings; ++i) {
    std::string sjisText, eucText;
    const int characters = length(random);
    for (int k = 0; k < characters; ++k) {
      if (takeHalfWidth(random)) {
        char kana = static_cast<char>(halfWidthKana(random));
        sjisText += kana;
        eucText += '\x8E';
        eucText += kana;
        continue;
      }
      JisCharacter c = RandomJis(random);
      AppendSjis(c, sjisText);
      AppendEuc(c, eucText);
    }
    const bool isShort = characters <= 3;
    auto count = [&](Rate& rate, bool misread) {
      rate.misread += misread;
      rate.shortStrings += isShort;
      rate.shortMisread += misread && isShort;
    };
    count(sjis, DecodeHeaderValue(sjisText, kSpoolCodeShiftJis) != sjisText);
    count(euc, DecodeHeaderValue(eucText, kSpoolCodeEuc) != sjisText);
  }
}

void Report(const char* what, const Rate& rate) {
  std::printf("%s: %d of %d strings of 1-%d characters read as UTF-8 (%.2f%%); of 1-3 characters %d of %d (%.2f%%)\n",
              what, rate.misread, kStrings, kLongest, 100.0 * rate.misread / kStrings, rate.shortMisread,
              rate.shortStrings, 100.0 * rate.shortMisread / rate.shortStrings);
}

TEST(Utf8Rule, RandomShiftJisAndEucTextIsRarelyTakenForUtf8) {
  for (bool halfWidth : {false, true}) {
    Rate sjis, euc;
    Measure(halfWidth, sjis, euc);
    const char* kinds = halfWidth ? " (half of the characters half-width katakana)" : " (kanji and kana)";
    Report((std::string("Shift-JIS") + kinds).c_str(), sjis);
    Report((std::string("EUC-JP") + kinds).c_str(), euc);
    // Strings of four characters and more are hardly ever well-formed UTF-8.
    EXPECT_LE(sjis.misread - sjis.shortMisread, kStrings / 200) << kinds;
    EXPECT_LE(euc.misread - euc.shortMisread, kStrings / 200) << kinds;
  }
}

}  // namespace
