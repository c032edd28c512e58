#include "kanji/iso_2022_jp.h"

#include <algorithm>
#include <iterator>

#include "kanji/charset_to_cp932.h"
#include "kanji/jis_to_sjis.h"

namespace {

constexpr char kEsc = '\x1b';

// The sequences JisToSjis acts on.
constexpr std::string_view kKnownEscapes[] = {"\x1b$@", "\x1b$B", "\x1b(B", "\x1b(H", "\x1b(J", "\x1b(I"};
// JIS X 0213 plane 1 (2000 and 2004) and plane 2.
constexpr std::string_view kJisX0213Escapes[] = {"\x1b$(O", "\x1b$(Q", "\x1b$(P"};

constexpr std::string_view kPlainLabels[] = {"ISO-2022-JP", "CSISO2022JP", "ISO2022JP"};

bool IsIntermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinal(char c) { return c >= 0x30 && c <= 0x7E; }

// The escape sequence at an ESC (ESC, intermediate bytes, one final byte),
// or empty when the ESC begins none and is data.
std::string_view EscapeSequenceAt(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && IsIntermediate(text[end])) ++end;
  if (end == text.size() || !IsFinal(text[end])) return {};
  return text.substr(at, end + 1 - at);
}

template <std::size_t N>
bool IsAmong(std::string_view sequence, const std::string_view (&set)[N]) {
  return std::find(std::begin(set), std::end(set), sequence) != std::end(set);
}

// Whether some escape sequence of the text is (or, with `among` false, is
// not) one of `set`.
template <std::size_t N>
bool HasEscape(std::string_view text, const std::string_view (&set)[N], bool among) {
  for (std::size_t at = text.find(kEsc); at != std::string_view::npos; at = text.find(kEsc, at + 1)) {
    std::string_view sequence = EscapeSequenceAt(text, at);
    if (!sequence.empty() && IsAmong(sequence, set) == among) return true;
  }
  return false;
}

}  // namespace

bool IsIso2022JpLabel(std::string_view key) {
  return key.starts_with("ISO-2022-JP") || key.starts_with("CSISO2022JP") || key.starts_with("ISO2022JP");
}

std::string Iso2022JpToSjis(std::string_view text, std::string_view key) {
  text = text.substr(0, text.find('\0'));
  if (IsAmong(key, kPlainLabels) && !HasEscape(text, kKnownEscapes, false)) return JisToSjis(text);
  return CharsetToCp932(text, HasEscape(text, kJisX0213Escapes, true) ? "ISO-2022-JP-3" : "ISO-2022-JP-2");
}
