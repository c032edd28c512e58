/*
 * Checks how an icon file name becomes a frame prefix, and how LoadIconSet gathers animation
 * frames or a single icon from files or built-in resources. The tests write one-colour icon files,
 * load them, park the set in the global ArriveIcons and compare pixels, so the colour tells which
 * file a frame came from.
 */
#include <string>

#include "app/icon_sets.h"
#include "app_fixture.h"

namespace {

struct PrefixCase {
  const char* name;
  const char* iconFile;
  const char* prefix;
};

TEST(IconSetPrefix, UpperCasesAndDropsTheFirstFrameTail) {
  const PrefixCase cases[] = {
      {"first frame", "/icons/POST00.ICO", "/ICONS/POST"},
      {"lower case is upper-cased first", "post00.ico", "POST"},
      {"no frame number: the whole name", "POST.ICO", "POST.ICO"},
      {"another frame number", "post01.ico", "POST01.ICO"},
      {"only the tail", "00.ico", ""},
      {"second bytes of two-byte characters stay", "\x83\x61\x83\x7a" "00.ico", "\x83\x61\x83\x7a"},
  };
  for (const PrefixCase& c : cases) {
    char prefix[kIconPrefixSize];
    IconSetPrefix(prefix, c.iconFile);
    EXPECT_STREQ(prefix, c.prefix) << c.name;
  }
}

class IconSetTest : public AppTest {
 protected:
  void TearDown() override {
    ReleaseIconSets();
    AppTest::TearDown();
  }
  // An empty iconFile selects the built-in pictures: the list kBuiltin when animated, otherwise
  // icon 101 alone.
  IconSet Load(const std::string& iconFile, bool animated) {
    return LoadIconSet({iconFile.c_str(), animated, &kBuiltin, 101});
  }
  static std::vector<std::uint32_t> Colour(std::uint32_t rgb) {
    return std::vector<std::uint32_t>(32 * 32, 0xFF000000u | rgb);
  }
  // Keeps the set in a global so that TearDown releases it.
  void Keep(IconSet set) {
    // Giving back the previous set first lets one test call Keep several times.
    ReleaseIconSets();
    ArriveIcons = std::move(set);
  }

  const std::vector<WORD> kBuiltin = {121, 122, 126};
};

TEST_F(IconSetTest, FrameFilesUpToTheFirstMissingOne) {
  std::filesystem::create_directory(root_ / "icons");
  for (unsigned i = 0; i < 6; ++i) {
    // Files named in lower case; the program asks for upper-case names.
    WriteIconFile(root_ / "icons" / ("post0" + std::to_string(i) + ".ico"), 0x100000u * (i + 1));
  }
  WriteIconFile(root_ / "icons" / "post07.ico", 0x0000FF);  // after the gap: never loaded

  Keep(Load((root_ / "icons" / "Post00.ico").string(), true));
  // There is no post06, so loading ends after 00 to 05 although post07 exists.
  ASSERT_EQ(ArriveIcons.frames.size(), 6u);
  for (unsigned i = 0; i < 6; ++i) {
    EXPECT_EQ(PixelsOf(ArriveIcons.frames[i].get()), Colour(0x100000u * (i + 1))) << "frame " << i;
  }
}

TEST_F(IconSetTest, ANameWithoutFrameNumberIsTheWholePrefix) {
  WriteIconFile(root_ / "POST.ICO", 0x00FF00);
  WriteIconFile(root_ / "POST.ICO00.ICO", 0x0000FF);
  // The name does not end in 00.ICO, so 00.ICO is appended to all of it and the first frame comes
  // from POST.ICO00.ICO, not from POST.ICO.
  Keep(Load((root_ / "POST.ICO").string(), true));
  ASSERT_EQ(ArriveIcons.frames.size(), 1u);
  EXPECT_EQ(PixelsOf(ArriveIcons.frames[0].get()), Colour(0x0000FF));
}

TEST_F(IconSetTest, AtMost99Frames) {
  // Files 00 to 99 leave no gap, so just the limit can end the loading: frames 0 to 98 stay. Each
  // file's colour is its own number.
  for (unsigned i = 0; i < 100; ++i) {
    char name[16];
    wsprintf(name, "A%02u.ICO", i);
    WriteIconFile(root_ / name, i);
  }
  Keep(Load((root_ / "A00.ICO").string(), true));
  ASSERT_EQ(ArriveIcons.frames.size(), 99u);
  EXPECT_EQ(PixelsOf(ArriveIcons.frames[98].get()), Colour(98));
}

TEST_F(IconSetTest, BuiltInFramesAndSingleIcons) {
  Keep(Load("", true));
  ASSERT_EQ(ArriveIcons.frames.size(), 3u);
  EXPECT_EQ(PixelsOf(ArriveIcons.frames[1].get()), ResourcePixels(122));
  EXPECT_EQ(PixelsOf(ArriveIcons.frames[2].get()), ResourcePixels(126));

  Keep(Load("", false));
  ASSERT_EQ(ArriveIcons.frames.size(), 1u);
  EXPECT_EQ(PixelsOf(ArriveIcons.frames[0].get()), ResourcePixels(101));

  WriteIconFile(root_ / "one.ico", 0x123456);
  Keep(Load((root_ / "ONE.ICO").string(), false));
  ASSERT_EQ(ArriveIcons.frames.size(), 1u);
  EXPECT_EQ(PixelsOf(ArriveIcons.frames[0].get()), Colour(0x123456));

  // The two kinds of set fail differently: a single icon that is missing still gives one frame,
  // which is null, while an animation without its first file gives no frames. Users of a set must
  // cope with both.
  Keep(Load((root_ / "missing.ico").string(), false));
  ASSERT_EQ(ArriveIcons.frames.size(), 1u);
  EXPECT_EQ(ArriveIcons.frames[0].get(), nullptr) << "a file without an icon leaves the frame null";

  Keep(Load((root_ / "missing00.ico").string(), true));
  EXPECT_TRUE(ArriveIcons.frames.empty());
}

TEST_F(IconSetTest, TheBuiltInIconsAreDistinctPictures) {
  const unsigned ids[] = {0, 101, 112, 113, 116, 117, 121, 122, 123, 126, 127};
  for (unsigned a : ids) {
    ASSERT_FALSE(ResourcePixels(a).empty()) << a;
    for (unsigned b : ids) {
      // Compares each pair once. Other tests recognise an icon by its pixels, so two equal
      // pictures would let a wrong frame pass.
      if (a < b) {
        EXPECT_NE(ResourcePixels(a), ResourcePixels(b)) << a << " and " << b;
      }
    }
  }
}

}  // namespace
