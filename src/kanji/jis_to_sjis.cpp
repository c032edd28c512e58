#include "kanji/jis_to_sjis.h"

#include <cstring>
#include <optional>

#include "kanji/byte_blocks.h"
#include "kanji/sjis_pair.h"
#include "kanji/terminated_bytes.h"

namespace {

constexpr unsigned char kEsc = 0x1B;

enum class Mode { OneByte, TwoByte, Katakana };

// The mode an escape sequence at p selects, or none when JisToSjis does not
// know it.
std::optional<Mode> ModeAt(std::string_view text, std::size_t p) {
  using kanji_detail::ByteAt;
  unsigned intro = ByteAt(text, p + 1);
  unsigned last = ByteAt(text, p + 2);
  if (intro == '$' && (last == '@' || last == 'B')) return Mode::TwoByte;
  if (intro == '(' && (last == 'B' || last == 'H' || last == 'J')) return Mode::OneByte;
  if (intro == '(' && last == 'I') return Mode::Katakana;
  return std::nullopt;
}

bool IsIntermediate(unsigned c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinal(unsigned c) { return c >= 0x30 && c <= 0x7E; }

// Whether the ESC at p begins an escape sequence: intermediate bytes, then
// one final byte. Any other ESC is data.
bool BeginsEscapeSequence(std::string_view text, std::size_t p) {
  std::size_t end = p + 1;
  while (IsIntermediate(kanji_detail::ByteAt(text, end))) ++end;
  return IsFinal(kanji_detail::ByteAt(text, end));
}

// JIS X 0201 katakana 0x21-0x5F are the one-byte Shift-JIS katakana A1-DF.
char KatakanaByte(unsigned char c) { return static_cast<char>(c >= 0x21 && c <= 0x5F ? c | 0x80u : c); }

// Eight bytes with no NUL and no ESC among them: the fast run of either
// mode, copied in one-byte mode and four pairs in two-byte mode.
bool IsPlainBlock(const unsigned char* p) {
  std::uint64_t block = kanji_detail::LoadBlock(p);
  return !kanji_detail::BlockHasByte(block, 0) && !kanji_detail::BlockHasByte(block, kEsc);
}

// With `unknownEscapes` false, none at the first escape sequence the
// conversion does not know.
std::optional<std::string> Convert(std::string_view jis, bool unknownEscapes) {
  using namespace kanji_detail;
  std::string out(jis.size(), '\0');
  char* o = out.data();
  const auto* begin = reinterpret_cast<const unsigned char*>(jis.data());
  const auto* end = begin + jis.size();
  const auto* p = begin;
  Mode mode = Mode::OneByte;
  while (p < end && *p != 0) {
    if (mode != Mode::Katakana && end - p >= kBlockBytes && IsPlainBlock(p)) {
      if (mode == Mode::TwoByte) WriteSjisPairs4(p, o);
      else std::memcpy(o, p, kBlockBytes);
      p += kBlockBytes;
      o += kBlockBytes;
      continue;
    }
    if (*p == kEsc) {
      const auto at = static_cast<std::size_t>(p - begin);
      if (std::optional<Mode> selected = ModeAt(jis, at)) {
        mode = *selected;
        p += 3;
        continue;
      }
      if (!unknownEscapes && BeginsEscapeSequence(jis, at)) return std::nullopt;
    }
    if (mode == Mode::OneByte) {
      *o++ = static_cast<char>(*p++);
      continue;
    }
    if (mode == Mode::Katakana) {
      *o++ = KatakanaByte(*p++);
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

}  // namespace

std::string JisToSjis(std::string_view jis) { return *Convert(jis, true); }

std::optional<std::string> KnownJisToSjis(std::string_view jis) { return Convert(jis, false); }
