#include "kanji/euc_to_sjis.h"

#include <cstring>

#include "kanji/byte_blocks.h"
#include "kanji/sjis_pair.h"

namespace {

constexpr unsigned char kSingleShift2 = 0x8E;  // half-width katakana follows
constexpr unsigned char kSingleShift3 = 0x8F;  // a JIS X 0212 pair follows
constexpr char kGeta[] = "\x81\xAC";           // 〓

bool IsHalfWidthKatakana(unsigned c) { return c >= 0xA1u && c <= 0xDFu; }

// Four pairs of high bytes without a single shift: the fast run.
bool IsPlainPairBlock(const unsigned char* p) {
  std::uint64_t block = kanji_detail::LoadBlock(p);
  return kanji_detail::BlockAllHigh(block) && !kanji_detail::BlockHasByte(block, kSingleShift2) &&
         !kanji_detail::BlockHasByte(block, kSingleShift3);
}

// Eight ASCII bytes without NUL: copied as they are.
bool IsAsciiBlock(const unsigned char* p) {
  std::uint64_t block = kanji_detail::LoadBlock(p);
  return kanji_detail::BlockNoHigh(block) && !kanji_detail::BlockHasByte(block, 0);
}

}  // namespace

std::string EucToSjis(std::string_view euc) {
  using namespace kanji_detail;
  std::string out(euc.size(), '\0');
  char* o = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(euc.data());
  const auto* end = p + euc.size();
  while (p < end && *p != 0) {
    if (end - p >= kBlockBytes && IsPlainPairBlock(p)) {
      WriteSjisPairs4(p, o);
      p += kBlockBytes;
      o += kBlockBytes;
      continue;
    }
    if (end - p >= kBlockBytes && IsAsciiBlock(p)) {
      std::memcpy(o, p, kBlockBytes);
      p += kBlockBytes;
      o += kBlockBytes;
      continue;
    }
    unsigned c = *p;
    if (c < 0x80u) {
      *o++ = static_cast<char>(c);
      ++p;
      continue;
    }
    if (end - p < 2 || p[1] == 0) break;
    if (c == kSingleShift2) {  // one byte in Shift-JIS too; anything else after 0x8E is dropped
      if (IsHalfWidthKatakana(p[1])) *o++ = static_cast<char>(p[1]);
    } else if (c == kSingleShift3) {  // Shift-JIS has no JIS X 0212
      if (end - p < 3 || p[2] == 0) break;
      std::memcpy(o, kGeta, 2);
      o += 2;
      p += 3;
      continue;
    } else {
      WriteSjisPair(c, p[1], o);
      o += 2;
    }
    p += 2;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}
