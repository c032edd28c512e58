// The pure helpers of the dialogs: centring, browse split, face-name cut,
// and the animation check.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/animation_check.h"
#include "dialogs/browse_path.h"
#include "dialogs/center_dialog.h"
#include "dialogs/font_face.h"
#include "resources/texts.h"

namespace {

// The origin is half of the desktop size less the window size, computed in 16 bits. Only the
// window's size counts, not where it stands: from 10 to 411 is 401 wide, and (1024 - 401) / 2
// gives 311.
TEST(CenteredOrigin, HalvesWhatIsLeftAndRoundsNegativeOddDown) {
  struct Case {
    const char* name;
    RECT desktop;
    RECT window;
    POINT expected;
  };
  // A rest of -3 gives -2 where plain integer division would give -1. In the last row 40000 wraps
  // to 40000 - 65536 = -25536, and half of that is -12768.
  const Case cases[] = {
      {"even rest", {0, 0, 1024, 768}, {0, 0, 400, 300}, {312, 234}},
      {"odd rest", {0, 0, 1024, 768}, {10, 20, 411, 321}, {311, 233}},
      {"window larger than desktop, odd", {0, 0, 640, 480}, {0, 0, 643, 485}, {-2, -3}},
      {"16-bit wrap of the rest", {0, 0, 40000, 100}, {0, 0, 0, 0}, {-12768, 50}},
  };
  for (const auto& c : cases) {
    const POINT p = CenteredOrigin(c.desktop, c.window);
    EXPECT_EQ(p.x, c.expected.x) << c.name;
    EXPECT_EQ(p.y, c.expected.y) << c.name;
  }
}

TEST(SplitBrowsePath, SplitsAtTheLastSlash) {
  struct Case {
    const char* text;
    const char* directory;
    const char* name;
  };
  // For a file in the root the slash stays as the directory; an empty directory would look the
  // same as a bare file name. Text ending in a slash has a directory and no name.
  const Case cases[] = {
      {"/home/me/wav/ding.wav", "/home/me/wav", "ding.wav"},
      {"/ding.wav", "/", "ding.wav"},
      {"ding.wav", "", "ding.wav"},
      {"", "", ""},
      {"sounds/", "sounds", ""},
      {"a/b/Mail00.ICO", "a/b", "Mail00.ICO"},
  };
  for (const auto& c : cases) {
    const BrowseStart start = SplitBrowsePath(c.text);
    EXPECT_EQ(start.directory, c.directory) << c.text;
    EXPECT_EQ(start.name, c.name) << c.text;
  }
}

TEST(CopyFontFace, CutsLongNamesAtThirtyOneBytesWithoutSplittingACharacter) {
  struct Case {
    const char* name;
    std::string face;
    std::string expected;
  };
  // LF_FACESIZE is 32, which leaves 31 bytes for the name and one for the terminating zero.
  const std::string ascii31(31, 'a');
  const std::string kanji = "\x8a\xbf";  // one two-byte character
  std::string sixteenKanji;
  for (int i = 0; i < 16; ++i) sixteenKanji += kanji;
  // 29 letters and a two-byte character fill 31 bytes and fit; after 30 letters the character
  // would need byte 32 and is dropped whole. Sixteen such characters are cut to fifteen, 30 bytes.
  // The byte B1 is a character by itself, so 31 of them stay.
  const Case cases[] = {
      {"short name kept", "FixedSys", "FixedSys"},
      {"exactly 31 kept", ascii31, ascii31},
      {"32 cut to 31", ascii31 + "b", ascii31},
      {"character ending at byte 31 kept", std::string(29, 'a') + kanji + "zz", std::string(29, 'a') + kanji},
      {"character across byte 31 left out", std::string(30, 'a') + kanji, std::string(30, 'a')},
      {"two-byte characters only", sixteenKanji, sixteenKanji.substr(0, 30)},
      {"half-width katakana count one byte", std::string(40, '\xb1'), std::string(31, '\xb1')},
  };
  for (const auto& c : cases) {
    char out[LF_FACESIZE];
    CopyFontFace(out, c.face.c_str());
    // Building the string relies on CopyFontFace ending the text with a zero, even for a name it
    // cuts.
    EXPECT_EQ(std::string(out), c.expected) << c.name;
  }
}

TEST(AnimationWarning, ChecksSpeedFirstThenTheFirstFrameName) {
  const char* speed = texts::dialogs::kWarnSpeed;
  const char* name = texts::dialogs::kWarnIconName;
  struct Case {
    const char* name;
    WORD animation;
    WORD speed;
    const char* iconFile;
    const char* expected;
  };
  // Nothing is checked while the flag is 0. Otherwise the speed must lie in 1 to 6000, and an icon
  // name that is not empty must end in 00.ico in either case. With both wrong, only the speed is
  // reported.
  const Case cases[] = {
      {"animation off accepts speed 0 and any name", 0, 0, "mail.ico", nullptr},
      {"speed 0 rejected", 1, 0, "", speed},
      {"speed 6001 rejected", 1, 6001, "", speed},
      {"speed 65535 rejected", 1, 65535, "", speed},
      {"speed 1 accepted", 1, 1, "", nullptr},
      {"speed 6000 accepted", 1, 6000, "", nullptr},
      {"any non-zero flag is on", 7, 0, "", speed},
      {"bad speed and bad name: only the speed", 1, 0, "/ico/mail.ico", speed},
      {"name without frame number", 1, 100, "/ico/mail.ico", name},
      {"first frame name", 1, 100, "/ico/mail00.ico", nullptr},
      {"first frame name typed in upper case", 1, 100, "/ICO/MAIL00.ICO", nullptr},
      {"bare frame tail", 1, 100, "00.ico", nullptr},
      {"shorter than the tail", 1, 100, "0.ico", name},
      {"frame 01 is not the first", 1, 100, "mail01.ico", name},
  };
  for (const auto& c : cases) {
    // Compares pointers, not characters: the function has to return the very constant from
    // texts::dialogs, or null when there is nothing to warn about.
    EXPECT_EQ(AnimationWarning(c.animation, c.speed, c.iconFile), c.expected) << c.name;
  }
}

}  // namespace
