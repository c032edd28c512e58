#include "kanji/unicode_to_cp932.h"

#include <bit>
#include <cerrno>
#include <cstring>

#include "kanji/iconv_cache.h"
#include "kanji/unaccented_letter.h"
#include "kanji/usual_spelling.h"

namespace {

static_assert(std::endian::native == std::endian::little, "char32_t text is read as UTF-32LE");

constexpr char kGeta[] = "\x81\xAC";  // 〓
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr std::size_t kMostBytesPerCharacter = 2;

// Marks that only modify the character before them, and format characters
// that are never seen: a 〓 for them would show what the sender did not.
bool ShowsNothing(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F)      // combining diacritical marks
         || (c >= 0x1AB0 && c <= 0x1AFF)   // their extension
         || (c >= 0x1DC0 && c <= 0x1DFF)   // their supplement
         || (c >= 0x20D0 && c <= 0x20FF)   // combining marks for symbols (keycaps)
         || (c >= 0xFE00 && c <= 0xFE0F)   // variation selectors
         || (c >= 0xFE20 && c <= 0xFE2F)   // combining half marks
         || (c >= 0x1F3FB && c <= 0x1F3FF) // skin tone modifiers
         || (c >= 0xE0020 && c <= 0xE007F) // tags (subdivision flags)
         || (c >= 0xE0100 && c <= 0xE01EF)   // variation selectors supplement
         || c == 0x00AD                      // soft hyphen
         || (c >= 0x200B && c <= 0x200F)     // zero-width space, non-joiner, direction marks
         || (c >= 0x202A && c <= 0x202E)     // direction embeddings and overrides
         || (c >= 0x2060 && c <= 0x2064)     // word joiner, invisible operators
         || (c >= 0x2066 && c <= 0x2069)     // direction isolates
         || c == 0xFEFF;                     // byte order mark
}

// No-break, fixed-width and narrow spaces: CP932 has only the plain ones.
bool IsOtherSpace(char32_t c) { return c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F; }

// Two of these make one flag.
bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// One character through iconv alone, into `at` (room for two bytes).
std::size_t ConvertOne(iconv_t converter, char32_t c, char* at) {
  char* in = reinterpret_cast<char*>(&c);
  std::size_t inLeft = sizeof c;
  char* out = at;
  std::size_t outLeft = kMostBytesPerCharacter;
  if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return 0;
  return static_cast<std::size_t>(out - at);
}

// What stands for a character CP932 lacks: its usual ASCII spelling, its
// unaccented letter or 〓; room for kLongestUsualSpelling bytes at `at`.
std::size_t WriteReplacement(iconv_t converter, char32_t c, char* at) {
  if (std::string_view spelling = UsualSpelling(c); !spelling.empty()) {
    std::memcpy(at, spelling.data(), spelling.size());
    return spelling.size();
  }
  if (char32_t base = UnaccentedLetter(c)) {
    if (std::size_t written = ConvertOne(converter, base, at)) return written;
  }
  std::memcpy(at, kGeta, kMostBytesPerCharacter);
  return kMostBytesPerCharacter;
}

}  // namespace

void AppendAsCp932(std::u32string_view text, std::string& out) {
  using kanji_detail::kNoConverter;
  iconv_t converter = kanji_detail::CachedConverter("CP932", "UTF-32LE");
  const std::size_t start = out.size();
  out.resize(start + kMostBytesPerCharacter * text.size());
  char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
  std::size_t inLeft = text.size() * sizeof(char32_t);
  char* at = out.data() + start;
  std::size_t outLeft = out.size() - start;
  const char* joined = nullptr;      // the character after a zero-width joiner
  const char* flagSecond = nullptr;  // the character after a flag's first half
  while (inLeft > 0) {
    if (converter != kNoConverter &&
        iconv(converter, &in, &inLeft, &at, &outLeft) != static_cast<std::size_t>(-1)) {
      break;
    }
    // Every character was given room for two bytes, so only a character
    // without a CP932 form stops iconv here.
    char32_t c;
    std::memcpy(&c, in, sizeof c);
    const bool partOfPrevious = in == joined || (in == flagSecond && IsRegionalIndicator(c));
    in += sizeof c;
    inLeft -= sizeof c;
    if (c == kZeroWidthJoiner) {
      joined = in;
      continue;
    }
    if (partOfPrevious || ShowsNothing(c)) continue;
    // A spelling may take more than this character's two bytes; the room of
    // the characters after it stays.
    const std::size_t needed = kLongestUsualSpelling + kMostBytesPerCharacter * (inLeft / sizeof c);
    if (outLeft < needed) {
      const std::size_t used = static_cast<std::size_t>(at - out.data());
      out.resize(used + needed);
      at = out.data() + used;
      outLeft = needed;
    }
    std::size_t written = 1;
    if (c < 0x80) *at = static_cast<char>(c);  // only when iconv has no CP932 at all
    else if (IsOtherSpace(c)) *at = ' ';
    else written = WriteReplacement(converter, c, at);
    at += written;
    outLeft -= written;
    if (IsRegionalIndicator(c)) flagSecond = in;
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}
