#include "kanji/charset_to_cp932.h"

#include <cerrno>
#include <optional>
#include <string>

#include "kanji/iconv_cache.h"
#include "kanji/unicode_to_cp932.h"

namespace {

constexpr char kUnicode[] = "UTF-32LE";
constexpr char32_t kReplacement = 0xFFFD;  // not in CP932, so it comes out as 〓

// The text as code points. iconv is called again after each byte it cannot
// read; bytes it rejects one after the other make one replacement.
std::u32string ToUnicode(iconv_t converter, std::string_view text) {
  // Nearly every charset gives at most one code point per byte; the buffer
  // grows for the few that give more.
  std::u32string out(text.size() + 1, U'\0');
  std::size_t used = 0;
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  const char* badRunEnd = nullptr;
  for (bool flushed = false; !flushed;) {
    char* at = reinterpret_cast<char*>(out.data() + used);
    std::size_t outLeft = (out.size() - used) * sizeof(char32_t);
    const bool flushing = inLeft == 0;
    std::size_t result = flushing ? iconv(converter, nullptr, nullptr, &at, &outLeft)
                                  : iconv(converter, &in, &inLeft, &at, &outLeft);
    used = out.size() - outLeft / sizeof(char32_t);
    if (result != static_cast<std::size_t>(-1)) {
      flushed = flushing;
      continue;
    }
    const int error = errno;
    if (error == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (flushing) break;
    if (in != badRunEnd) {
      if (used == out.size()) out.resize(out.size() * 2);
      out[used++] = kReplacement;
    }
    if (error == EILSEQ) {  // skip one byte and read on
      ++in;
      --inLeft;
    } else {  // the text ends inside a character
      in += inLeft;
      inLeft = 0;
    }
    badRunEnd = in;
  }
  out.resize(used);
  return out;
}

// The common case, text that is all CP932 characters and not longer in CP932
// than twice its bytes, in one iconv call: the whole text or nothing.
std::optional<std::string> DirectlyToCp932(iconv_t converter, std::string_view text) {
  std::string out(2 * text.size() + 2, '\0');  // CP932 is at most two bytes a character
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  if (iconv(converter, &in, &inLeft, &at, &outLeft) == static_cast<std::size_t>(-1) ||
      iconv(converter, nullptr, nullptr, &at, &outLeft) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

}  // namespace

bool CanConvertToCp932(std::string_view iconvName) {
  return kanji_detail::CachedConverter(kUnicode, iconvName) != kanji_detail::kNoConverter;
}

// Each descriptor is used before the next one is looked up: a look-up may
// close one given out before.
std::string CharsetToCp932(std::string_view text, std::string_view iconvName) {
  using kanji_detail::CachedConverter;
  using kanji_detail::kNoConverter;
  if (iconv_t direct = CachedConverter("CP932", iconvName); direct != kNoConverter) {
    if (std::optional<std::string> whole = DirectlyToCp932(direct, text)) {
      std::erase(*whole, '\0');  // in CP932 only U+0000 gives a zero byte
      return std::move(*whole);
    }
  }
  std::string out;
  iconv_t toUnicode = CachedConverter(kUnicode, iconvName);
  if (toUnicode == kNoConverter) return out;
  std::u32string unicode = ToUnicode(toUnicode, text);
  std::erase(unicode, U'\0');
  out.reserve(2 * unicode.size());
  AppendAsCp932(unicode, out);
  return out;
}
