/*
 * Pins down the text form of a saved password: a check character followed by units of six bits,
 * each shifted up by that character. Fixed texts hold the format still, a sweep over lengths and
 * byte values proves the round trip, and damaged or overlong texts must still give a defined
 * result. The two helpers supply the output buffers and return what stands before the terminating
 * zero.
 */
#include "settings/password_scrambler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Scramble(const std::string& password) {
  char out[kSettingsTextSize];
  ScramblePassword(password.c_str(), out);
  return out;
}

std::string Unscramble(const std::string& scrambled) {
  char out[kSettingsTextSize];
  UnscramblePassword(scrambled.c_str(), out);
  return out;
}

// Password bytes of length n that walk through every value 1..255.
std::string Password(std::size_t n, int start) {
  std::string p;
  // Adding 1 keeps zero out, which would end the C string early. The step 7 shares no factor with
  // 255, so no value repeats within 255 bytes; start 0 gives 1, 8, 15.
  for (std::size_t i = 0; i < n; ++i) p += static_cast<char>(1 + (start + i * 7) % 255);
  return p;
}

TEST(PasswordScrambler, KnownTexts) {
  const struct {
    const char* name;
    std::string password;
    std::string scrambled;
  } cases[] = {
      {"empty: check character alone, check value 0", "", "%"},
      {"one byte", "a", "8PH"},
      {"two bytes", "ab", ".FD6"},
      {"three bytes", "abc", "%=;.H"},
      {"bytes above 127", "\xff\xfe\x81", "0ooj1"},
      {"several groups", "password", ">ZDCqZu[mZdN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scramble(c.password), c.scrambled) << c.name;
    EXPECT_EQ(Unscramble(c.scrambled), c.password) << c.name;
  }
}

TEST(PasswordScrambler, EveryLengthAndByteRoundTripsAsPrintableText) {
  for (std::size_t n = 0; n <= kMaxScrambledPasswordLength; ++n) {
    for (int start = 0; start < 255; start += 17) {
      const std::string password = Password(n, start);
      const std::string scrambled = Scramble(password);
      // One byte left over needs two six-bit units and two bytes need three, so 190 bytes give 1 +
      // 4 * 63 + 2 = 255 characters.
      const std::size_t tail[] = {0, 2, 3};
      ASSERT_EQ(scrambled.size(), 1 + 4 * (n / 3) + tail[n % 3]) << n;
      for (const char ch : scrambled) ASSERT_TRUE(ch > ' ' && ch < 127) << n << " " << int(ch);
      ASSERT_EQ(Unscramble(scrambled), password) << n << " " << start;
    }
  }
  EXPECT_EQ(Scramble(Password(127, 0)).size(), 171u);
  EXPECT_EQ(Scramble(Password(190, 0)).size(), 255u);
}

// In "!97*D" the first character is 33, so the units are 24, 22, 9 and 35, whose 24 bits are the
// bytes of "abc".
TEST(PasswordScrambler, ReadsTextsOfAnyConstants) {
  // A scrambled text is its first character k followed by k + unit; every
  // M and B within bounds gives a k from 33 to 63.
  EXPECT_EQ(Unscramble("!97*D"), "abc");  // M = 1, B = 33
  const std::string password = "\x83p\x83X\x83\x8f\x81[\x83h!";
  const std::string ours = Scramble(password);
  for (int k = 33; k <= 63; ++k) {
    std::string other(1, static_cast<char>(k));
    // Takes off our own check character and puts k in its place, leaving the unit unchanged.
    for (std::size_t i = 1; i < ours.size(); ++i) other += static_cast<char>(k + ours[i] - ours[0]);
    EXPECT_EQ(Unscramble(other), password) << k;
  }
}

TEST(PasswordScrambler, AnyTextGivesSomePassword) {
  // A lone unit holds six bits, too few for a byte, and adds nothing. Units may even be negative,
  // as 33 - 126 = -93, and still give fixed bytes.
  const struct {
    const char* name;
    std::string scrambled;
    std::string password;
  } cases[] = {
      {"empty", "", ""},
      {"lone check character", "A", ""},
      {"single character in the last group", "%=;.HZ", "abc"},
      {"units below the check character", "~!!!!", "\xfe\xf8\xe3"},
      {"short last group", "~!!!", "\xfe\xf8"},
  };
  for (const auto& c : cases) EXPECT_EQ(Unscramble(c.scrambled), c.password) << c.name;

  // A different check character shifts the units, so the result is another password and not an
  // error.
  const std::string changed = "&" + Scramble("secret").substr(1);
  EXPECT_NE(Unscramble(changed), "secret");
}

TEST(PasswordScrambler, StaysWithinItsBuffers) {
  const std::string longPassword(400, 'x');
  EXPECT_EQ(Unscramble(Scramble(longPassword)), longPassword.substr(0, kMaxScrambledPasswordLength));
  const std::string longText = "%" + std::string(1000, 'z');
  EXPECT_EQ(Unscramble(longText).size(), 255u);
}

}  // namespace
