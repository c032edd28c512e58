/*
 * Tests JisToSjis and EucToSjis as plain byte transforms. Tables fix the result for single
 * characters, escapes, NUL and cut-off input; the run tests then build long inputs from a small
 * set of pairs and compare them with the same pairs converted one at a time. The run tests
 * therefore rely on the tables for the correctness of a single pair.
 */
#include <gtest/gtest.h>

#include "kanji/euc_to_sjis.h"
#include "kanji/jis_to_sjis.h"
#include "named_case.h"

namespace {

// テスト in each code.
const std::string kTestJis = "\x1b$B%F%9%H\x1b(B";
// The expected result for both source codes.
const std::string kTestSjis = "\x83\x65\x83\x58\x83\x67";
const std::string kTestEuc = "\xA5\xC6\xA5\xB9\xA5\xC8";

TEST(JisToSjis, ConvertsTheTable) {
  // In two-byte mode any two bytes go through the arithmetic, even controls. An odd first byte b
  // gives (b+1)/2+0x70 and adds 0x1F to the second: ESC ( becomes 0x7E 0x47, and the D after it is
  // dropped as a lone byte. An even first byte gives b/2+0x70 and adds 0x7E, so 0x24 0x22 becomes
  // 0x82 0xA0. Cell 0x60 would land on 0x7F and moves to 0x80; first bytes above 0x5E add 0xB0
  // instead of 0x70.
  const NamedCase cases[] = {
      {"katakana word", kTestJis, kTestSjis},
      {"ascii around a kanji run", "a" + kTestJis + "b", "a" + kTestSjis + "b"},
      {"old JIS shift in", "\x1b$@%F\x1b(B", "\x83\x65"},
      {"shift out to JIS Roman", "\x1b$B%F\x1b(Jx", "\x83\x65x"},
      {"shift out to old Roman", "\x1b$B%F\x1b(Hx", "\x83\x65x"},
      {"left open at the end", "\x1b$B%F", "\x83\x65"},
      {"row above 0x5E", "\x1b$B\x5F\x21", "\xE0\x40"},
      {"odd row cell 0x60 skips 0x7F", "\x1b$B\x25\x60", "\x83\x80"},
      {"even row", "\x1b$B\x24\x22", "\x82\xA0"},
      {"half-width katakana", "\x1b(IABC\x1b(Bab", "\xC1\xC2\xC3" "ab"},
      {"half-width katakana outside 0x21-0x5F stays", "\x1b(I\x20\x60~", " `~"},
      {"unknown escape is data in one-byte mode", "\x1b$Aab", "\x1b$Aab"},
      {"escape cut off by the end", "a\x1b$", "a\x1b$"},
      {"unknown escape is paired in two-byte mode", "\x1b$B\x1b(D", "\x7E\x47"},
      {"escape only at the start of a pair", "\x1b$B\x25\x1b(B", "\x83\x3A\x84\xC0"},
      {"control bytes paired in two-byte mode", "\x1b$B\r\n", "\x77\x29"},
      {"lone first byte at the end dropped", "\x1b$B%F%", "\x83\x65"},
      {"high bit ignored in two-byte mode", "\x1b$B\xA5\xC6", "\x83\x65"},
      {"shift-jis bytes in one-byte mode copied", kTestSjis, kTestSjis},
      {"ends at the first NUL", Bytes("ab\0cd"), "ab"},
      {"ends at NUL inside a pair", Bytes("\x1b$B%\0F"), ""},
      {"empty", "", ""},
  };
  for (const NamedCase& c : cases) {
    EXPECT_EQ(JisToSjis(c.input), c.expected) << c.name;
  }
}

TEST(EucToSjis, ConvertsTheTable) {
  // 0x8E takes one byte after it and 0x8F two, so a dropped or replaced character must still
  // consume its full length. The second byte of a pair is used without a check: 0xA5 0x41 converts
  // as cell 0x41 and gives 0x60.
  const NamedCase cases[] = {
      {"katakana word", kTestEuc, kTestSjis},
      {"ascii and controls copied", "a\tb\x1b\x7F", "a\tb\x1b\x7F"},
      {"half-width katakana as its one byte", "\x8E\xB1\x8E\xA1\x8E\xDF" "A", "\xB1\xA1\xDF" "A"},
      {"single shift 2 before no katakana dropped", "\x8E\xE0\x8E\xA0" "A", "A"},
      {"second byte not tested", "\xA5\x41", "\x83\x60"},
      {"JIS X 0212 character as one geta", "\x8F\xB0\xA1" "A", "\x81\xAC" "A"},
      {"JIS X 0212 character cut off at the end", "a\x8F\xB0", "a"},
      {"JIS X 0212 character cut off by NUL", Bytes("a\x8F\xB0\0\xA1"), "a"},
      {"lone high byte at the end dropped", "a\xA5", "a"},
      {"lone single shift 2 at the end dropped", "a\x8E", "a"},
      {"ends at the first NUL", Bytes("\xA5\xC6\0\xA5\xC6"), "\x83\x65"},
      {"ends at NUL inside a pair", Bytes("\xA5\0\xC6"), ""},
      {"empty", "", ""},
  };
  for (const NamedCase& c : cases) {
    EXPECT_EQ(EucToSjis(c.input), c.expected) << c.name;
  }
}

// Long runs are converted several pairs at a time; a byte that ends a run
// (shift, NUL, single shift 2 or 3, ASCII, a lone last byte) must be found at
// every offset, and every pair must come out as it does on its own.
const char* const kPairs[] = {"\x30\x21", "\x25\x60", "\x24\x7E", "\x5F\x21",
                              "\x74\x26", "\x21\x21", "\x50\x5F", "\x7E\x7E"};
// Must equal the number of entries in kPairs; a larger value would index past its end.
constexpr int kPairCount = 8;

// Has no shift sequence of its own. Starting at an index lets a tail continue the cycle where the
// head stopped.
std::string JisRun(int start, int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += kPairs[(start + i) % kPairCount];
  return run;
}

// Gives each pair its own call, so the expected bytes do not come from a long run.
std::string SjisRun(int start, int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += JisToSjis(std::string("\x1b$B") + kPairs[(start + i) % kPairCount]);
  return run;
}

// Turns JIS pairs into EUC ones: 0x30 0x21 becomes 0xB0 0xA1.
std::string HighBits(std::string text) {
  for (char& c : text) c = static_cast<char>(c | 0x80);
  return text;
}

TEST(JisToSjis, RunEndsAtEveryOffset) {
  for (int before = 0; before <= 12; ++before) {
    std::string head = "\x1b$B" + JisRun(0, before);
    std::string sjisHead = SjisRun(0, before);
    EXPECT_EQ(JisToSjis(head + JisRun(before, 9)), sjisHead + SjisRun(before, 9)) << before;
    // The second shift in must start a new run that is again aligned on its first byte.
    EXPECT_EQ(JisToSjis(head + "\x1b(Bxy\x1b$B" + JisRun(1, 9)), sjisHead + "xy" + SjisRun(1, 9)) << before;
    EXPECT_EQ(JisToSjis(head + Bytes("\0") + JisRun(1, 9)), sjisHead) << before;
    // The NUL falls on the second half of a pair, so the 0x30 before it is dropped too.
    EXPECT_EQ(JisToSjis(head + Bytes("\x30\0") + JisRun(1, 9)), sjisHead) << before;
    EXPECT_EQ(JisToSjis(head + "\x30"), sjisHead) << before;
  }
}

// EUC needs no shift, so the input is the bare pairs with high bits set, while the expected bytes
// still come from the JIS side.
TEST(EucToSjis, RunEndsAtEveryOffset) {
  for (int before = 0; before <= 12; ++before) {
    std::string head = HighBits(JisRun(0, before));
    std::string sjisHead = SjisRun(0, before);
    std::string tail = HighBits(JisRun(1, 9));
    std::string sjisTail = SjisRun(1, 9);
    EXPECT_EQ(EucToSjis(head + HighBits(JisRun(before, 9))), sjisHead + SjisRun(before, 9)) << before;
    EXPECT_EQ(EucToSjis(head + "\x8E\xB1" + tail), sjisHead + "\xB1" + sjisTail) << before;
    // Three bytes go in and two come out, which leaves the following pairs at an odd distance from
    // the start.
    EXPECT_EQ(EucToSjis(head + "\x8F\xB0\xA1" + tail), sjisHead + "\x81\xAC" + sjisTail) << before;
    EXPECT_EQ(EucToSjis(head + "x" + tail), sjisHead + "x" + sjisTail) << before;
    EXPECT_EQ(EucToSjis(head + Bytes("\0") + tail), sjisHead) << before;
    EXPECT_EQ(EucToSjis(head + Bytes("\xB0\0") + tail), sjisHead) << before;
    EXPECT_EQ(EucToSjis(head + "\xB0"), sjisHead) << before;
  }
}

}  // namespace
