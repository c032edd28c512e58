/*
 * Checks the text forms in which colours and numbers stand in the profile, reading through files
 * written by hand and writing through the helpers. Colours are three hex fields in the order red,
 * green, blue, and the fallback serves only an absent key: an empty or unusable value reads as
 * black.
 */
#include "settings/profile_values.h"

#include "platform/core/store/profile.h"
#include "temp_profile.h"

namespace {

using ProfileValuesTest = TempProfileTest;

TEST_F(ProfileValuesTest, ReadsColourFieldsOfTwoHexDigits) {
  const COLORREF fallback = RGB(1, 2, 3);
  // A field takes at most two digits, so "123" is 0x12, 3 and a missing 0. A field that stops
  // early stops the rest too: in "fg1234" nothing after the g counts.
  const struct {
    const char* name;
    const char* value;  // null: key absent
    COLORREF expected;
  } cases[] = {
      {"upper case", "FF8000", RGB(255, 128, 0)},
      {"lower case", "ff8000", RGB(255, 128, 0)},
      {"blanks before fields", "ff 8 0", RGB(255, 8, 0)},
      {"one field", "f", RGB(15, 0, 0)},
      {"two fields", "123", RGB(0x12, 3, 0)},
      {"field ends at a non-digit", "fg1234", RGB(15, 0, 0)},
      {"no 0x prefix", "0xff00", RGB(0, 0, 0)},
      {"longer text", "abcdef99", RGB(0xab, 0xcd, 0xef)},
      {"nothing convertible", "white", RGB(0, 0, 0)},
      {"empty", "", RGB(0, 0, 0)},
      {"absent", nullptr, fallback},
  };
  for (const auto& c : cases) {
    Put(c.value ? std::string("[PopUp]\nWindowColor=") + c.value + "\n" : "[PopUp]\n");
    EXPECT_EQ(ReadProfileColor("PopUp", "WindowColor", fallback), c.expected) << c.name;
  }
}

TEST_F(ProfileValuesTest, WritesTextForms) {
  WriteProfileColor("PopUp", "WindowColor", RGB(255, 128, 0));
  WriteProfileColor("PopUp", "ListForeground", RGB(0, 0, 0));
  WriteProfileColor("PopUp", "ListBackground", RGB(255, 255, 255));
  // As a signed 16-bit number 40000 is 40000 - 65536 = -25536; reading it back as unsigned
  // restores 40000.
  WriteProfileInt("Network", "Port", static_cast<std::int16_t>(40000));
  WriteProfileInt("PopUp", "X", -5);
  EXPECT_EQ(Contents(),
            "[PopUp]\nWindowColor=ff8000\nListForeground=000000\nListBackground=ffffff\nX=-5\n\n"
            "[Network]\nPort=-25536\n");
  EXPECT_EQ(GetPrivateProfileInt("Network", "Port", 0, ProfilePath), 40000u);
}

}  // namespace
