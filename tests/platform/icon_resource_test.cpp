/*
 * Checks icons made from XPM text held in the program: a picture is registered under a number or a
 * name, LoadIcon makes an icon from it, and single pixels are compared. Malformed text is refused
 * on registration, so a later load under that number finds nothing. The refused pictures use a
 * number of their own, apart from the good one.
 */
#include <gtest/gtest.h>

#include "platform/core/gdi/icon.h"

namespace {

// 32 x 32: a transparent frame one pixel wide around a red square, one blue
// pixel at (1, 1).
const char* const kSquare[] = {
    "32 32 3 1",
    "  c None",
    "r c #FF0000",
    "b c #00f",
    "                                ",
    " brrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    " rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr ",
    "                                ",
};

// 2 x 2 with two characters per pixel and extra keys: scaled to 16 x 16 blocks.
const char* const kTiny[] = {
    "2 2 2 2",
    "aa s dark c #102030",
    "bb c #A0B0C0 m white",
    "aabb",
    "bbaa",
};

// Does not check for null, so the icon must be live; the tests assert the handle before they come
// here.
std::uint32_t Pixel(HICON icon, int x, int y) { return IconPixels(icon)->pixels[static_cast<std::size_t>(y * ICON_SIZE + x)]; }

TEST(IconResourceTest, RegisteredXpmLoadsByNumberAndName) {
  ASSERT_TRUE(RegisterIconResource(MAKEINTRESOURCE(121), kSquare));
  ASSERT_TRUE(RegisterIconResource("App_Icon", kTiny));

  HICON byNumber = LoadIcon(nullptr, MAKEINTRESOURCE(121));
  ASSERT_NE(byNumber, nullptr);
  EXPECT_EQ(Pixel(byNumber, 0, 0), 0x00000000u);
  // The blue is written with three digits, "#00f", and each is doubled to give 0000FF.
  EXPECT_EQ(Pixel(byNumber, 1, 1), 0xFF0000FFu);
  EXPECT_EQ(Pixel(byNumber, 2, 1), 0xFFFF0000u);
  EXPECT_EQ(Pixel(byNumber, 31, 16), 0x00000000u);

  HICON byName = LoadIcon(nullptr, "APP_ICON");  // names ignore letter case
  ASSERT_NE(byName, nullptr);
  // Each of the two source columns fills 16 pixels, so the colour changes between columns 15 and
  // 16. Row 16 begins the second source row, where the colours are swapped.
  EXPECT_EQ(Pixel(byName, 15, 0), 0xFF102030u);
  EXPECT_EQ(Pixel(byName, 16, 0), 0xFFA0B0C0u);
  EXPECT_EQ(Pixel(byName, 0, 16), 0xFFA0B0C0u);

  // Every load is an icon of its own, destroyed on its own.
  HICON again = LoadIcon(nullptr, MAKEINTRESOURCE(121));
  EXPECT_NE(again, byNumber);
  EXPECT_TRUE(DestroyIcon(byNumber));
  EXPECT_NE(IconPixels(again), nullptr);
  DestroyIcon(again);
  DestroyIcon(byName);
}

TEST(IconResourceTest, UnknownNamesAndBadXpmGiveNothing) {
  // Each picture breaks one rule: a colour of five digits, a key that was not defined, a row
  // shorter than the width, a header with two numbers instead of four, and a null pointer where
  // the second row belongs.
  const char* const unknownColour[] = {"1 1 1 1", "x c #12345", "x"};
  const char* const unknownKey[] = {"1 1 1 1", "x c #123456", "y"};
  const char* const shortRow[] = {"2 1 1 1", "x c #123456", "x"};
  const char* const badHeader[] = {"32 32", "x c #123456"};
  const char* const missingRow[] = {"1 2 1 1", "x c #123456", "x", nullptr};
  for (const char* const* xpm : {unknownColour, unknownKey, shortRow, badHeader, missingRow}) {
    EXPECT_FALSE(RegisterIconResource(MAKEINTRESOURCE(999), xpm)) << xpm[0];
  }
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(999)), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, "NO_SUCH_ICON"), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, nullptr), nullptr);
}

TEST(IconResourceTest, DefaultApplicationIcon) {
  HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
  ASSERT_NE(icon, nullptr);
  int opaque = 0;
  // Adds 1 for each pixel that is not fully transparent. The design is left open; it must only
  // show something.
  for (std::uint32_t pixel : IconPixels(icon)->pixels) opaque += (pixel >> 24) != 0;
  EXPECT_GT(opaque, 0);
  DestroyIcon(icon);
}

}  // namespace
