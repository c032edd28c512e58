/*
 * Builds icon files in memory and checks how they are decoded, first by calling the parser and
 * then by way of files on disk and icon handles. A picture is described by functions of the pixel
 * position, turned into a bitmap with its mask, and placed behind a header and directory. The
 * parser tests feed these bytes, or copies with a few bytes changed, to ParseIco and look at
 * single pixels. The fixture's tests write them to a temporary directory for ExtractIcon to open.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/gdi/icon.h"
#include "platform/core/gdi/internal/icon_ico.h"
#include "support/temp_directory.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as icon files store their numbers: 0x0128 goes out as 28 01. Bits above the
// lowest 16 are dropped.
void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One image of an icon file: colour values are palette indexes for 1, 4 and
// 8 bits per pixel and 0xAARRGGBB otherwise; mask true means transparent.
struct IcoImage {
  int width = 32;
  int height = 32;
  int bits = 4;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  // Must be set before the bitmap is built, since calling an empty std::function throws.
  std::function<std::uint32_t(int, int)> value;
  std::function<bool(int, int)> mask = [](int, int) { return false; };
};

Bytes BitmapOf(const IcoImage& image) {
  Bytes out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(image.width));
  // The height in the header counts the colour rows and the mask rows together, hence twice that
  // of the picture.
  Put32(out, static_cast<std::uint32_t>(image.height * 2));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(image.bits));
  // Sixteen bytes are written so far; six more fields of 4 bytes reach the 40 announced at the
  // start.
  for (int i = 0; i < 6; ++i) Put32(out, 0);  // compression ... colours important
  for (std::uint32_t rgb : image.palette) Put32(out, rgb);  // B G R 0 in file order
  auto rows = [&](int bits, const std::function<std::uint32_t(int, int)>& value) {
    // Rows are padded to a multiple of 4 bytes: 16 pixels of 1 bit fill 2 bytes but take (16 + 31)
    // / 32 * 4 = 4.
    const int rowBytes = (image.width * bits + 31) / 32 * 4;
    // The bottom row comes first in the file, so y runs downwards to 0.
    for (int y = image.height - 1; y >= 0; --y) {
      Bytes row(static_cast<std::size_t>(rowBytes), 0);
      for (int x = 0; x < image.width; ++x) {
        const std::uint32_t v = value(x, y);
        if (bits >= 24) {
          // Lowest byte first, so 0xAARRGGBB is stored as B, G, R, A; at 24 bits the loop stops
          // before the alpha.
          for (int b = 0; b < bits / 8; ++b) row[static_cast<std::size_t>(x * bits / 8 + b)] = static_cast<unsigned char>(v >> (8 * b));
        } else {
          const int bit = x * bits;
          // The leftmost pixel takes the highest bits. At 4 bits, x = 0 is shifted by 4 and x = 1
          // by 0, so both share byte 0. A value wider than the depth would spill into its
          // neighbour.
          row[static_cast<std::size_t>(bit / 8)] |= static_cast<unsigned char>(v << (8 - bits - bit % 8));
        }
      }
      out.insert(out.end(), row.begin(), row.end());
    }
  };
  rows(image.bits, image.value);
  // The mask uses the same row layout at 1 bit per pixel and must follow the colour rows directly.
  rows(1, [&](int x, int y) { return image.mask(x, y) ? 1u : 0u; });
  return out;
}

Bytes IcoFile(const std::vector<IcoImage>& images) {
  Bytes out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(images.size()));
  std::vector<Bytes> bitmaps;
  // The first bitmap follows the 6-byte header and one 16-byte entry per image: at 22 for one
  // image, at 38 for two.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (const IcoImage& image : images) {
    bitmaps.push_back(BitmapOf(image));
    // Width and height get one byte each; 256 would wrap to 0, which the format reads as 256.
    out.push_back(static_cast<unsigned char>(image.width));
    out.push_back(static_cast<unsigned char>(image.height));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(image.bits));
    Put32(out, static_cast<std::uint32_t>(bitmaps.back().size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(bitmaps.back().size());
  }
  for (const Bytes& b : bitmaps) out.insert(out.end(), b.begin(), b.end());
  return out;
}

std::uint32_t At(const ArgbImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

// A 4-bit post box: red left half, blue right half, the top rows transparent.
IcoImage FourBitIcon() {
  IcoImage image;
  // The header gives 0 as its number of colours, which means a full palette, so all 16 entries are
  // written though the picture uses two.
  image.palette.assign(16, 0);
  image.palette[1] = 0xFF0000;
  image.palette[2] = 0x0000FF;
  image.value = [](int x, int) { return x < 16 ? 1u : 2u; };
  image.mask = [](int, int y) { return y < 4; };
  return image;
}

TEST(IcoParseTest, FourBitImageWithMask) {
  const std::optional<ArgbImage> image = ParseIco(IcoFile({FourBitIcon()}));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 32);
  // Row 4 is the first one below the transparent band. Columns 15 and 16 lie on either side of the
  // colour edge, and the rows chosen near both ends would show a picture read upside down.
  EXPECT_EQ(At(*image, 0, 4), 0xFFFF0000u);
  EXPECT_EQ(At(*image, 15, 31), 0xFFFF0000u);
  EXPECT_EQ(At(*image, 16, 31), 0xFF0000FFu);
  EXPECT_EQ(At(*image, 31, 10), 0xFF0000FFu);
  EXPECT_EQ(At(*image, 5, 0) >> 24, 0u);
  EXPECT_EQ(At(*image, 5, 3) >> 24, 0u);
}

TEST(IcoParseTest, ThirtyTwoBitAlphaAndItsMaskFallback) {
  IcoImage withAlpha;
  withAlpha.bits = 32;
  withAlpha.value = [](int x, int y) { return x == y ? 0x80102030u : 0xFF00FF00u; };
  const std::optional<ArgbImage> alpha = ParseIco(IcoFile({withAlpha}));
  ASSERT_TRUE(alpha);
  EXPECT_EQ(At(*alpha, 3, 3), 0x80102030u);
  EXPECT_EQ(At(*alpha, 4, 3), 0xFF00FF00u);

  IcoImage noAlpha = withAlpha;  // old style: alpha all 0, the mask decides
  noAlpha.value = [](int, int) { return 0x00ABCDEFu; };
  noAlpha.mask = [](int x, int) { return x >= 30; };
  const std::optional<ArgbImage> masked = ParseIco(IcoFile({noAlpha}));
  ASSERT_TRUE(masked);
  EXPECT_EQ(At(*masked, 0, 0), 0xFFABCDEFu);
  EXPECT_EQ(At(*masked, 30, 0) >> 24, 0u);
}

TEST(IcoParseTest, OtherDepthsAndSizes) {
  IcoImage mono;  // 16 x 16, one bit: a checkerboard of black and white
  mono.width = mono.height = 16;
  mono.bits = 1;
  mono.palette = {0x000000, 0xFFFFFF};
  mono.value = [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 2); };
  IcoImage true24;
  true24.bits = 24;
  // Puts the column number into the red byte, so column 7 reads back as 0x070000 with full alpha
  // added.
  true24.value = [](int x, int) { return static_cast<std::uint32_t>(x) << 16; };

  const std::optional<ArgbImage> small = ParseIco(IcoFile({mono}));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width, 16);
  EXPECT_EQ(At(*small, 1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(At(*small, 1, 1), 0xFF000000u);

  // The 32 x 32 image is preferred to an earlier image of another size.
  const std::optional<ArgbImage> chosen = ParseIco(IcoFile({mono, true24}));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->width, 32);
  EXPECT_EQ(At(*chosen, 7, 9), 0xFF070000u);
}

TEST(IcoParseTest, DamagedOrForeignBytesGiveNothing) {
  const Bytes good = IcoFile({FourBitIcon()});
  // The file is 766 bytes long: 22 of directory, 40 of header, 64 of palette, 512 of colour and
  // 128 of mask. Cutting 600 leaves 166, which is 40 bytes into the colour rows.
  Bytes truncated(good.begin(), good.end() - 600);  // colour rows cut
  Bytes cursor = good;
  cursor[2] = 2;  // a cursor file
  Bytes badOffset = good;
  // Bytes 18 to 21 hold the bitmap offset of the first entry. They become 0x7FFFFFFF, far past the
  // end yet still positive as a signed number.
  badOffset[18] = 0xFF;
  badOffset[19] = 0xFF;
  badOffset[20] = 0xFF;
  badOffset[21] = 0x7F;
  Bytes png = good;
  const unsigned char signature[] = {0x89, 'P', 'N', 'G'};
  // Byte 22 is where the first image starts, and a PNG image is told by its signature there.
  std::copy(std::begin(signature), std::end(signature), png.begin() + 22);
  Bytes compressed = good;
  // The compression field lies 16 bytes into the bitmap header.
  compressed[22 + 16] = 1;
  Bytes tooManyImages = good;
  tooManyImages[4] = 0xFF;  // the directory claims 255 images

  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {{"empty", {}},           {"text", {'h', 'e', 'l', 'l', 'o', '\n'}},
               {"truncated", truncated}, {"cursor", cursor},
               {"offset beyond end", badOffset}, {"png image", png},
               {"compressed bitmap", compressed}};
  for (const Case& c : cases) EXPECT_FALSE(ParseIco(c.bytes)) << c.name;
  EXPECT_TRUE(ParseIco(tooManyImages));  // the images that are there still count
}

class ExtractIconTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const Bytes& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a test opens it.
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Must stay above dir_, which is initialised from it; members are built in the order they are
  // declared.
  TempDirectory temp_{"icon"};
  const std::filesystem::path dir_ = temp_.path();
};

TEST_F(ExtractIconTest, FirstIconOfAFileFoundWithoutRegardToCase) {
  Write("POST00.ICO", IcoFile({FourBitIcon()}));
  HICON icon = ExtractIcon(nullptr, Path("post00.ico").c_str(), 0);
  ASSERT_NE(icon, nullptr);
  const IconObject* pixels = IconPixels(icon);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->pixels[10 * ICON_SIZE + 20], 0xFF0000FFu);
  EXPECT_TRUE(DestroyIcon(icon));
  // After DestroyIcon the handle is stale: it yields no pixels, and destroying it again fails.
  EXPECT_EQ(IconPixels(icon), nullptr);
  EXPECT_FALSE(DestroyIcon(icon));
}

TEST_F(ExtractIconTest, SmallIconIsScaledToThirtyTwo) {
  IcoImage quarters;  // 16 x 16: left half index 1, right half index 2
  quarters.width = quarters.height = 16;
  quarters.bits = 8;
  quarters.palette.assign(256, 0);
  quarters.palette[1] = 0x112233;
  quarters.palette[2] = 0x445566;
  quarters.value = [](int x, int) { return x < 8 ? 1u : 2u; };
  Write("small.ico", IcoFile({quarters}));
  HICON icon = ExtractIcon(nullptr, Path("small.ico").c_str(), 0);
  ASSERT_NE(icon, nullptr);
  // Each source pixel covers two columns, so column 15 comes from source column 7, the last of the
  // left half, and column 16 from source column 8.
  EXPECT_EQ(IconPixels(icon)->pixels[31 * ICON_SIZE + 15], 0xFF112233u);
  EXPECT_EQ(IconPixels(icon)->pixels[31 * ICON_SIZE + 16], 0xFF445566u);
  DestroyIcon(icon);
}

TEST_F(ExtractIconTest, NoIconFromMissingForeignOrOtherIndex) {
  Write("POST00.ICO", IcoFile({FourBitIcon()}));
  Write("notes.ico", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'c', 'o', 'n'});
  std::filesystem::create_directory(dir_ / "folder.ico");
  EXPECT_EQ(ExtractIcon(nullptr, Path("POST01.ICO").c_str(), 0), nullptr);
  EXPECT_EQ(ExtractIcon(nullptr, Path("notes.ico").c_str(), 0), nullptr);
  EXPECT_EQ(ExtractIcon(nullptr, Path("folder.ico").c_str(), 0), nullptr);
  // The file is there but holds a single icon, so index 0 is the only one that can succeed.
  EXPECT_EQ(ExtractIcon(nullptr, Path("POST00.ICO").c_str(), 1), nullptr);
  EXPECT_EQ(ExtractIcon(nullptr, "", 0), nullptr);
  EXPECT_EQ(ExtractIcon(nullptr, nullptr, 0), nullptr);
}

}  // namespace
