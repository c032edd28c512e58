// The arithmetic transform of a JIS X 0208 row/cell pair into Shift-JIS:
//   s1 = (j1 + 1) / 2 + 0x70, or + 0xB0 above row 0x5E;
//   s2 = j2 + 0x1F (one more from 0x7F on) for odd j1, j2 + 0x7E for even j1.
// The high bit of both bytes is ignored, so EUC pairs and stray 8-bit bytes in
// a JIS two-byte run give the same pair and never a NUL byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace kanji_detail {

// Without branches: kanji text alternates odd and even rows at random.
inline void WriteSjisPair(unsigned j1, unsigned j2, char* out) {
  j1 &= 0x7Fu;
  j2 &= 0x7Fu;
  unsigned odd = j1 & 1u;
  unsigned s1 = ((j1 + 1) >> 1) + 0x70u + (static_cast<unsigned>(j1 > 0x5Eu) << 6);
  unsigned s2 = j2 + 0x7Eu - odd * 0x5Fu + (odd & static_cast<unsigned>(j2 >= 0x60u));
  out[0] = static_cast<char>(s1);
  out[1] = static_cast<char>(s2);
}

// The same for four pairs at once: eight bytes read as four 16-bit lanes, j1
// in the low byte of each. No lane carries into the next: every intermediate
// value stays below 0x100.
inline void WriteSjisPairs4(const unsigned char* in, char* out) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kLanes = 0x0001000100010001ull;
  constexpr std::uint64_t kSevenBits = 0x7F * kLanes;
  std::uint64_t block;
  std::memcpy(&block, in, sizeof block);
  std::uint64_t j1 = block & kSevenBits;
  std::uint64_t j2 = (block >> 8) & kSevenBits;
  std::uint64_t odd = j1 & kLanes;
  // j1 + 0x21 reaches bit 7 exactly when j1 > 0x5E; j2 + 0x20 when j2 >= 0x60.
  std::uint64_t aboveRow5E = ((j1 + 0x21 * kLanes) >> 1) & (0x40 * kLanes);
  std::uint64_t from60 = ((j2 + 0x20 * kLanes) >> 7) & kLanes;
  std::uint64_t s1 = (((j1 + kLanes) >> 1) & kSevenBits) + 0x70 * kLanes + aboveRow5E;
  std::uint64_t s2 = j2 + 0x7E * kLanes - odd * 0x5F + (odd & from60);
  std::uint64_t pairs = s1 | (s2 << 8);
  std::memcpy(out, &pairs, sizeof pairs);
}

}  // namespace kanji_detail
