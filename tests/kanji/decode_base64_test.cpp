/*
 * Checks DecodeBase64 in two passes: a table of worked inputs for padding, white space, cut-off
 * groups and NUL, then a sweep that puts each byte outside the alphabet at each place of one short
 * word.
 */
#include "kanji/decode_base64.h"

#include <gtest/gtest.h>

#include "named_case.h"

namespace {

TEST(DecodeBase64, DecodesTheTable) {
  // Leftover letters yield as many whole bytes as their bits hold. In QUJDRE the group QUJD gives
  // ABC, then R (17) and E (4) make the 12 bits 010001 000100: the first eight are 0x44, D, and
  // the last four are dropped.
  const NamedCase cases[] = {
      {"one byte with padding", "QQ==", "A"},
      {"two bytes with padding", "QUI=", "AB"},
      {"three bytes", "QUJD", "ABC"},
      {"space inside a group", "QU JD", "ABC"},
      {"every white space byte", " \tQ\nU\vJ\fD\r ", "ABC"},
      {"one letter left gives nothing", "QUJDR", "ABC"},
      {"two letters left give one byte", "QUJDRE \r\n", "ABCD"},
      {"three letters left give two bytes", "QUJDREU", "ABCDE"},
      {"leading padding gives nothing", "=QUJD", ""},
      {"padding after one letter gives nothing", "Q===QUJD", ""},
      {"bytes after padding ignored", "QQ==QUJD", "A"},
      {"padding in third place stops after one byte", "QQ=D", "A"},
      {"control byte kept", "QUIBQw==", Bytes("AB\x01" "C")},
      {"decoded zero byte kept", "QQBC", Bytes("A\0B")},
      {"text ends at its first NUL", Bytes("QUJD\0QUJD"), "ABC"},
      {"empty", "", ""},
      {"only white space", " \r\n", ""},
      {"bad byte in first place skipped", "*QUJD", "ABC"},
      {"high byte skipped", "QU\x80JD", "ABC"},
      {"bad bytes in every place skipped", "-Q_U.J:D!", "ABC"},
      {"bad bytes only", "**\xFF", ""},
  };
  for (const NamedCase& c : cases) {
    EXPECT_EQ(DecodeBase64(c.input), c.expected) << c.name;
  }
}

// Every byte outside the alphabet, anywhere in a word, is as if it were not there.
TEST(DecodeBase64, EveryByteOutsideTheAlphabetIsSkipped) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Starts at 1 because a NUL ends the text instead of being skipped.
  for (int byte = 1; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    if (c == '=' || alphabet.find(c) != std::string::npos) continue;
    // Place 4 is after the padding, where decoding has already stopped.
    for (std::size_t place = 0; place <= 4; ++place) {
      std::string text = "dmk=";
      text.insert(place, 1, c);
      EXPECT_EQ(DecodeBase64(text), "vi") << "byte " << byte << " at " << place;
    }
  }
}

}  // namespace
