/*
 * Chooses the decoder for ISO-2022-JP text from its label and escapes. The quick table-free path
 * is tried first for plain labels, and it gives up at an escape it does not know. Whatever is left
 * goes whole to iconv.
 */
#include "kanji/iso_2022_jp.h"

#include <algorithm>
#include <iterator>

#include "kanji/charset_to_cp932.h"
#include "kanji/jis_to_sjis.h"

namespace {

// JIS X 0213 plane 1 (2000 and 2004) and plane 2.
constexpr std::string_view kJisX0213Escapes[] = {"\x1b$(O", "\x1b$(Q", "\x1b$(P"};

// Compared for equality, unlike the prefixes in IsIso2022JpLabel: "ISO-2022-JP-2" passes there but
// is not plain.
constexpr std::string_view kPlainLabels[] = {"ISO-2022-JP", "CSISO2022JP", "ISO2022JP"};

bool IsPlainLabel(std::string_view key) {
  return std::find(std::begin(kPlainLabels), std::end(kPlainLabels), key) != std::end(kPlainLabels);
}

bool DesignatesJisX0213(std::string_view text) {
  return std::any_of(std::begin(kJisX0213Escapes), std::end(kJisX0213Escapes),
                     [text](std::string_view escape) { return text.find(escape) != std::string_view::npos; });
}

}  // namespace

bool IsIso2022JpLabel(std::string_view key) {
  return key.starts_with("ISO-2022-JP") || key.starts_with("CSISO2022JP") || key.starts_with("ISO2022JP");
}

std::string Iso2022JpToSjis(std::string_view text, std::string_view key) {
  // Without a NUL, find gives npos and substr keeps the whole text.
  text = text.substr(0, text.find('\0'));
  if (IsPlainLabel(key)) {
    if (std::optional<std::string> known = KnownJisToSjis(text)) return std::move(*known);
  }
  return CharsetToCp932(text, DesignatesJisX0213(text) ? "ISO-2022-JP-3" : "ISO-2022-JP-2");
}
