/*
 * Checks the byte-string functions that keep their Win32 names: comparing, copying, upper-casing
 * and formatting. The common thread is that text is Shift-JIS held in plain char, so bytes above
 * 7F must compare as unsigned and the second byte of a pair must not be taken for a letter. The
 * copy and format tests also pin down where the output is cut and that a terminator fits.
 */
#include "platform/core/text/byte_strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Reduces a result to -1, 0 or 1, so the tables fix the order and not the size of the difference.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(Strings, CompareTakesBytesAsUnsigned) {
  // 0x81 counts as 129 and sorts after 'a' (97); as a signed char it would be negative and sort
  // before it. '[' (91) before 'a' shows that case is ignored by lowering, since 'A' (65) would
  // sort before '['.
  const struct {
    const char* a;
    const char* b;
    int exact;
    int ignoringCase;
  } cases[] = {
      {"abc", "abc", 0, 0},      {"abc", "ABC", 1, 0},    {"abc", "abd", -1, -1},
      {"ab", "abc", -1, -1},     {"\x81", "a", 1, 1},     {"Zupo.ini", "ZUPO.INI", 1, 0},
      {"", "", 0, 0},            {"[", "a", -1, -1},  // '[' lies between 'Z' and 'a'
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(lstrcmp(c.a, c.b)), c.exact) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(lstrcmpi(c.a, c.b)), c.ignoringCase) << c.a << " / " << c.b;
  }
}

TEST(Strings, CopyStopsAtSizeMinusOne) {
  char buffer[4] = {'x', 'x', 'x', 'x'};
  lstrcpyn(buffer, "abcdef", sizeof buffer);
  EXPECT_STREQ(buffer, "abc");
  lstrcpyn(buffer, "a", sizeof buffer);
  EXPECT_STREQ(buffer, "a");
  // A size of 1 leaves room for the terminator alone.
  lstrcpyn(buffer, "zz", 1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(lstrlen(nullptr), 0);
  EXPECT_EQ(lstrlen("\x83\x5c"), 2);
}

// 0x61 and 0x7A are 'a' and 'z' when they stand alone, but after a lead byte they are half of a
// character and must stay.
TEST(Strings, UpperLeavesSecondBytesOfShiftJisAlone) {
  const struct {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"ascii", "zupo00.ico", "ZUPO00.ICO"},
      {"trail byte in a-z", "\x82\x61x\x83\x7a", "\x82\x61X\x83\x7a"},
      {"lead byte range E0-FC", "\xe0\x61" "a", "\xe0\x61" "A"},
      {"half-width kana is one byte", "\xb1" "a", "\xb1" "A"},
      {"lead byte at the end", "a\x82", "A\x82"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(AnsiUpper(text.data()), text.data());
    EXPECT_EQ(text, c.out) << c.name;
  }
}

TEST(Strings, LeadBytes) {
  for (int b = 0; b < 256; ++b) {
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(IsSjisLeadByte(static_cast<unsigned char>(b)), lead) << b;
  }
}

TEST(Strings, FormatsLikePrintfWithinTheLimit) {
  char buffer[kWsprintfLimit + 16];
  // 40000 does not fit 16 bits and wraps to 40000 - 65536 = -25536, six characters long.
  EXPECT_EQ(wsprintf(buffer, "%d", static_cast<std::int16_t>(40000)), 6);
  EXPECT_STREQ(buffer, "-25536");
  wsprintf(buffer, "%s%02u.ICO", "ZUPO", 7u);
  EXPECT_STREQ(buffer, "ZUPO07.ICO");
  wsprintf(buffer, "%02x%02x%02x", 255, 128, 0);
  EXPECT_STREQ(buffer, "ff8000");

  const std::string longText(2000, 'a');
  // A marker just past the limit. The limit includes the terminator, so 2000 characters are cut to
  // kWsprintfLimit - 1 and the marker must survive.
  buffer[kWsprintfLimit] = '#';
  EXPECT_EQ(wsprintf(buffer, "%s", longText.c_str()), kWsprintfLimit - 1);
  EXPECT_EQ(std::string(buffer), longText.substr(0, kWsprintfLimit - 1));
  EXPECT_EQ(buffer[kWsprintfLimit], '#');
}

}  // namespace
