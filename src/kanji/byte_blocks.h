// Eight bytes tested at once, for the fast runs of the kanji converters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kanji_detail {

constexpr std::ptrdiff_t kBlockBytes = 8;

inline std::uint64_t LoadBlock(const unsigned char* p) {
  std::uint64_t block;
  std::memcpy(&block, p, sizeof block);
  return block;
}

constexpr std::uint64_t kEveryLowBit = 0x0101010101010101ull;
constexpr std::uint64_t kEveryHighBit = 0x8080808080808080ull;

inline bool BlockHasByte(std::uint64_t block, unsigned char byte) {
  std::uint64_t x = block ^ (kEveryLowBit * byte);
  return ((x - kEveryLowBit) & ~x & kEveryHighBit) != 0;
}

inline bool BlockAllHigh(std::uint64_t block) { return (block & kEveryHighBit) == kEveryHighBit; }

inline bool BlockNoHigh(std::uint64_t block) { return (block & kEveryHighBit) == 0; }

// Whether some byte is below `bound` (exact for bounds up to 0x80).
inline bool BlockHasByteBelow(std::uint64_t block, unsigned char bound) {
  return ((block - kEveryLowBit * bound) & ~block & kEveryHighBit) != 0;
}

}  // namespace kanji_detail
