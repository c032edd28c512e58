#include "kanji/utf8_text.h"

#include "kanji/byte_blocks.h"

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// The length of the well-formed sequence at p, or 0.
std::size_t SequenceLength(std::string_view text, std::size_t p) {
  auto at = [&](std::size_t i) { return p + i < text.size() ? static_cast<unsigned char>(text[p + i]) : 0u; };
  unsigned char lead = at(0);
  // Second-byte bounds exclude overlong forms, surrogates and values above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  std::size_t length;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(at(i))) return 0;
  }
  return length;
}

}  // namespace

// Whole blocks ORed together: no branch per block, so the common 7-bit
// header costs one quick pass.
bool HasEightBitByte(std::string_view text) {
  using namespace kanji_detail;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t blocks = text.size() / kBlockBytes;
  std::uint64_t any = 0;
  for (std::size_t i = 0; i < blocks; ++i) any |= LoadBlock(bytes + i * kBlockBytes);
  for (std::size_t i = blocks * kBlockBytes; i < text.size(); ++i) any |= bytes[i];
  return !BlockNoHigh(any);
}

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t p = 0; p < text.size();) {
    if (static_cast<unsigned char>(text[p]) < 0x80u) {
      ++p;
      continue;
    }
    std::size_t length = SequenceLength(text, p);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

bool ReadsAsUtf8(std::string_view text) { return HasEightBitByte(text) && IsWellFormedUtf8(text); }
