#include "kanji/decode_base64.h"

#include <gtest/gtest.h>

#include "named_case.h"

namespace {

TEST(DecodeBase64, DecodesTheTable) {
  const NamedCase cases[] = {
      {"one byte with padding", "QQ==", "A"},
      {"two bytes with padding", "QUI=", "AB"},
      {"three bytes", "QUJD", "ABC"},
      {"space inside a group", "QU JD", "ABC"},
      {"every white space byte", " \tQ\nU\vJ\fD\r ", "ABC"},
      {"incomplete last group dropped", "QUJDR", "ABC"},
      {"incomplete group with white space", "QUJDRE \r\n", "ABC"},
      {"leading padding gives nothing", "=QUJD", ""},
      {"padding as second byte gives nothing", "Q===QUJD", ""},
      {"bytes after padding ignored", "QQ==QUJD", "A"},
      {"padding in third place stops after one byte", "QQ=D", "A"},
      {"control byte kept", "QUIBQw==", Bytes("AB\x01" "C")},
      {"decoded zero byte kept", "QQBC", Bytes("A\0B")},
      {"text ends at its first NUL", Bytes("QUJD\0QUJD"), "ABC"},
      {"empty", "", ""},
      {"only white space", " \r\n", ""},
      // Outside the alphabet a byte has all bits set: like "/" (63) in the first
      // three places, 0xFF as the third byte in the fourth.
      {"bad byte in first place", "*UJD", "\xFD" "BC"},
      {"high byte in first place", "\x80UJD", "\xFD" "BC"},
      {"bad byte in fourth place", "QUJ*", "AB\xFF"},
      {"high byte in fourth place", "QUJ\xE0", "AB\xFF"},
      {"bad bytes in second and third place", "Q**D", "C\xFF\xC3"},
  };
  for (const NamedCase& c : cases) {
    EXPECT_EQ(DecodeBase64(c.input), c.expected) << c.name;
  }
}

TEST(DecodeBase64, OutsideAlphabetMatchesSlashInFirstThreePlaces) {
  for (const char* bad : {"*", "-", "_", "\x7F", "\x80", "\xFF"}) {
    for (std::size_t place = 0; place < 3; ++place) {
      std::string text = "QUJD", slash = "QUJD";
      text[place] = bad[0];
      slash[place] = '/';
      EXPECT_EQ(DecodeBase64(text), DecodeBase64(slash))
          << "byte " << static_cast<int>(static_cast<unsigned char>(bad[0])) << " at " << place;
    }
  }
}

}  // namespace
