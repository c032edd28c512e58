// .ICO: a directory of images, each a device-independent bitmap of twice the
// icon's height (the colour rows, then a one-bit AND mask, both bottom-up,
// rows padded to four bytes). 1, 4 and 8 bits per pixel use a palette; 24 and
// 32 are BGR(A). A 32-bit image whose alpha is all zero takes its
// transparency from the mask, as every other depth does.
#include "platform/core/gdi/internal/icon_ico.h"

#include <cstdint>

namespace {

constexpr int kLargestSide = 256;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Little-endian reads that fail beyond the end rather than read past it.
class Reader {
 public:
  explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  // Compares count with what is left after offset, since offset + count could wrap around for huge
  // values and pass.
  bool Has(std::uint64_t offset, std::uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  // U8, U16 and U32 make no check of their own: a caller first passes the range to Has.
  std::uint32_t U8(std::uint64_t at) const { return bytes_[at]; }
  std::uint32_t U16(std::uint64_t at) const { return U8(at) | U8(at + 1) << 8; }
  std::uint32_t U32(std::uint64_t at) const { return U16(at) | U16(at + 2) << 16; }

 private:
  std::span<const unsigned char> bytes_;
};

std::uint64_t RowBytes(std::uint64_t width, std::uint32_t bitsPerPixel) {
  // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) /
  // 32 = 3 words, 12 bytes.
  return (width * bitsPerPixel + 31) / 32 * 4;
}

bool IsPng(const Reader& in, std::uint64_t at) {
  return in.Has(at, 4) && in.U32(at) == 0x474E5089u;  // "\x89PNG"
}

std::optional<ArgbImage> DecodeBitmap(const Reader& in, std::uint64_t at) {
  if (!in.Has(at, kInfoHeaderSize) || IsPng(in, at)) return std::nullopt;
  const std::uint32_t headerSize = in.U32(at);
  const auto width = static_cast<std::int32_t>(in.U32(at + 4));
  const auto doubleHeight = static_cast<std::int32_t>(in.U32(at + 8));
  const std::uint32_t bitsPerPixel = in.U16(at + 14);
  const std::uint32_t compression = in.U32(at + 16);
  const std::uint32_t colorsUsed = in.U32(at + 32);
  // The stored height counts colour and mask rows together, so 64 means a 32-row icon. A negative
  // one ends up below 1 and is refused.
  const std::int32_t height = doubleHeight / 2;
  // The side limits also keep width * height, computed in int below, at 65536 or less.
  if (headerSize < kInfoHeaderSize || compression != 0 || width < 1 || height < 1 ||
      width > kLargestSide || height > kLargestSide) {
    return std::nullopt;
  }
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
      bitsPerPixel != 32) {
    return std::nullopt;
  }
  const std::uint64_t paletteAt = at + headerSize;
  // A colour count of 0, or one too large for the depth, means the full palette: 4 bits with 0
  // gives 16 entries of four bytes, so the colours start 64 bytes after the header.
  const std::uint64_t paletteSize =
      bitsPerPixel > 8 ? 0 : (colorsUsed != 0 && colorsUsed < (1u << bitsPerPixel) ? colorsUsed : 1u << bitsPerPixel);
  const std::uint64_t colorAt = paletteAt + paletteSize * 4;
  const std::uint64_t colorRow = RowBytes(static_cast<std::uint64_t>(width), bitsPerPixel);
  const std::uint64_t maskAt = colorAt + colorRow * static_cast<std::uint64_t>(height);
  const std::uint64_t maskRow = RowBytes(static_cast<std::uint64_t>(width), 1);
  if (!in.Has(paletteAt, paletteSize * 4) || !in.Has(colorAt, colorRow * static_cast<std::uint64_t>(height))) {
    return std::nullopt;
  }
  // Data cut short before the end of the mask is still accepted; pixels that then have no alpha to
  // go by become opaque.
  const bool hasMask = in.Has(maskAt, maskRow * static_cast<std::uint64_t>(height));

  ArgbImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
  bool anyAlpha = false;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint64_t row = colorAt + colorRow * static_cast<std::uint64_t>(height - 1 - y);
    for (std::int32_t x = 0; x < width; ++x) {
      const auto ux = static_cast<std::uint64_t>(x);
      std::uint32_t argb = 0;
      if (bitsPerPixel <= 8) {
        const std::uint64_t bit = ux * bitsPerPixel;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        const std::uint32_t shift = 8 - bitsPerPixel - static_cast<std::uint32_t>(bit % 8);
        const std::uint32_t index = (in.U8(row + bit / 8) >> shift) & ((1u << bitsPerPixel) - 1);
        // An index past a shortened palette falls back to entry 0, which keeps the read inside the
        // range checked above.
        const std::uint64_t entry = paletteAt + 4 * (index < paletteSize ? index : 0);
        argb = 0xFF000000u | in.U8(entry + 2) << 16 | in.U8(entry + 1) << 8 | in.U8(entry);
      } else {
        const std::uint64_t pixel = row + ux * (bitsPerPixel / 8);
        const std::uint32_t alpha = bitsPerPixel == 32 ? in.U8(pixel + 3) : 0xFF;
        anyAlpha = anyAlpha || (bitsPerPixel == 32 && alpha != 0);
        argb = alpha << 24 | in.U8(pixel + 2) << 16 | in.U8(pixel + 1) << 8 | in.U8(pixel);
      }
      image.pixels[static_cast<std::size_t>(y * width + x)] = argb;
    }
  }
  // A single non-zero alpha makes the alpha channel count for the whole image, and the mask is
  // ignored.
  if (anyAlpha) return image;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint64_t row = maskAt + maskRow * static_cast<std::uint64_t>(height - 1 - y);
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint32_t& pixel = image.pixels[static_cast<std::size_t>(y * width + x)];
      const auto ux = static_cast<std::uint64_t>(x);
      const bool transparent = hasMask && ((in.U8(row + ux / 8) >> (7 - ux % 8)) & 1) != 0;
      // Opaque pixels get full alpha here because a 32-bit image that reaches this loop has alpha
      // 0 throughout.
      pixel = transparent ? 0 : (pixel | 0xFF000000u);
    }
  }
  return image;
}

}  // namespace

std::optional<ArgbImage> ParseIco(std::span<const unsigned char> bytes) {
  const Reader in(bytes);
  constexpr std::uint64_t kEntrySize = 16;
  if (!in.Has(0, 6) || in.U16(0) != 0 || in.U16(2) != 1) return std::nullopt;
  const std::uint32_t count = in.U16(4);
  std::optional<ArgbImage> other;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t entry = 6 + kEntrySize * i;
    // A directory cut short ends the search but keeps an image already found.
    if (!in.Has(entry, kEntrySize)) break;
    // The size comes from the bitmap's own header; of the directory entry, only the data offset is
    // used.
    std::optional<ArgbImage> image = DecodeBitmap(in, in.U32(entry + 12));
    if (!image) continue;
    if (image->width == ICON_SIZE && image->height == ICON_SIZE) return image;
    if (!other) other = std::move(image);
  }
  return other;
}
