#include "kanji/jis_to_sjis.h"

#include <cstring>

#include "kanji/byte_blocks.h"
#include "kanji/sjis_pair.h"
#include "kanji/terminated_bytes.h"

namespace {

constexpr unsigned char kEsc = 0x1B;

enum class Shift { None, ToTwoByte, ToOneByte };

Shift ShiftAt(std::string_view text, std::size_t p) {
  using kanji_detail::ByteAt;
  unsigned intro = ByteAt(text, p + 1);
  unsigned last = ByteAt(text, p + 2);
  if (intro == '$' && (last == '@' || last == 'B')) return Shift::ToTwoByte;
  if (intro == '(' && (last == 'B' || last == 'H' || last == 'J')) return Shift::ToOneByte;
  return Shift::None;
}

// Eight bytes with no NUL and no ESC among them: the fast run of either
// mode, copied in one-byte mode and four pairs in two-byte mode.
bool IsPlainBlock(const unsigned char* p) {
  std::uint64_t block = kanji_detail::LoadBlock(p);
  return !kanji_detail::BlockHasByte(block, 0) && !kanji_detail::BlockHasByte(block, kEsc);
}

}  // namespace

std::string JisToSjis(std::string_view jis) {
  using namespace kanji_detail;
  std::string out(jis.size(), '\0');
  char* o = out.data();
  const auto* begin = reinterpret_cast<const unsigned char*>(jis.data());
  const auto* end = begin + jis.size();
  const auto* p = begin;
  bool twoByte = false;
  while (p < end && *p != 0) {
    if (end - p >= kBlockBytes && IsPlainBlock(p)) {
      if (twoByte) WriteSjisPairs4(p, o);
      else std::memcpy(o, p, kBlockBytes);
      p += kBlockBytes;
      o += kBlockBytes;
      continue;
    }
    if (*p == kEsc) {
      Shift shift = ShiftAt(jis, static_cast<std::size_t>(p - begin));
      if (shift != Shift::None) {
        twoByte = shift == Shift::ToTwoByte;
        p += 3;
        continue;
      }
    }
    if (!twoByte) {
      *o++ = static_cast<char>(*p++);
      continue;
    }
    if (end - p < 2 || p[1] == 0) break;
    WriteSjisPair(p[0], p[1], o);
    o += 2;
    p += 2;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}
