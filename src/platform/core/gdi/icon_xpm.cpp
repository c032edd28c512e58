// XPM: a header "width height colours chars-per-pixel", one line per colour
// ("<key> c #RRGGBB" or "<key> c None"), then one line per row of pixels.
#include "platform/core/gdi/internal/icon_xpm.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr int kLargestSide = 256;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RGB", "#RRGGBB" or "#RRRRGGGGBBBB" (the top eight bits of each are kept), or "None".
std::optional<std::uint32_t> ParseColor(const std::string& value) {
  if (value == "None" || value == "none") return 0x00000000u;
  if (value.size() < 4 || value[0] != '#' || (value.size() - 1) % 3 != 0) return std::nullopt;
  const std::size_t digits = (value.size() - 1) / 3;
  if (digits > 4) return std::nullopt;
  std::uint32_t argb = 0xFF000000u;
  for (std::size_t component = 0; component < 3; ++component) {
    unsigned level = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      const int digit = HexValue(value[1 + component * digits + i]);
      if (digit < 0) return std::nullopt;
      level = level * 16 + static_cast<unsigned>(digit);
    }
    const unsigned eightBits = digits == 1 ? level * 17 : level >> (4 * (digits - 2));
    argb |= eightBits << (16 - 8 * component);
  }
  return argb;
}

// The colour of one colour line after its key: the value of the "c" key, or
// of the first key when there is no "c".
std::optional<std::uint32_t> ColorOfLine(const char* rest) {
  std::istringstream words(rest);
  std::string key;
  std::string value;
  std::optional<std::string> first;
  while (words >> key >> value) {
    if (key == "c") return ParseColor(value);
    if (!first) first = value;
  }
  return first ? ParseColor(*first) : std::nullopt;
}

}  // namespace

std::optional<ArgbImage> ParseXpm(const char* const* xpm) {
  if (!xpm || !xpm[0]) return std::nullopt;
  int width = 0;
  int height = 0;
  int colors = 0;
  int charsPerPixel = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colors, &charsPerPixel) != 4 ||
      width < 1 || height < 1 || width > kLargestSide || height > kLargestSide || colors < 1 ||
      charsPerPixel < 1 || charsPerPixel > 4) {
    return std::nullopt;
  }
  const auto keyLength = static_cast<std::size_t>(charsPerPixel);
  std::map<std::string, std::uint32_t> palette;
  for (int i = 1; i <= colors; ++i) {
    const char* line = xpm[i];
    if (!line || std::strlen(line) < keyLength) return std::nullopt;
    const std::optional<std::uint32_t> color = ColorOfLine(line + keyLength);
    if (!color) return std::nullopt;
    palette[std::string(line, keyLength)] = *color;
  }
  ArgbImage image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    const char* row = xpm[1 + colors + y];
    if (!row || std::strlen(row) < keyLength * static_cast<std::size_t>(width)) return std::nullopt;
    for (int x = 0; x < width; ++x) {
      auto found = palette.find(std::string(row + keyLength * static_cast<std::size_t>(x), keyLength));
      if (found == palette.end()) return std::nullopt;
      image.pixels.push_back(found->second);
    }
  }
  return image;
}
