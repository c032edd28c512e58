#include "kanji/charset_label.h"

#include "kanji/charset_to_cp932.h"
#include "kanji/iso_2022_jp.h"

namespace {

// Longer than any registered charset name.
constexpr std::size_t kLongestLabel = 40;

// Letters, digits and the punctuation of registered names. Nothing else
// reaches iconv_open: "/" and "," would select iconv's error handlers.
bool IsLabelByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
         c == ':' || c == '+';
}

bool IsSafeLabel(std::string_view key) {
  if (key.empty() || key.size() > kLongestLabel) return false;
  for (char c : key) {
    if (!IsLabelByte(c)) return false;
  }
  return true;
}

struct Alias {
  std::string_view label;
  std::string_view iconvName;
};

// Mail labelled with these names carries the wider Windows code pages in
// practice (NEC and IBM kanji, unified Hangul, GBK, Windows punctuation).
constexpr Alias kAliases[] = {
    {"SHIFT_JIS", "CP932"},  {"SHIFT-JIS", "CP932"},    {"SJIS", "CP932"},
    {"X-SJIS", "CP932"},     {"MS_KANJI", "CP932"},     {"WINDOWS-31J", "CP932"},
    {"EUC-KR", "CP949"},     {"KS_C_5601-1987", "CP949"}, {"KS_C_5601", "CP949"},
    {"GB2312", "GBK"},       {"ISO-8859-1", "CP1252"},  {"LATIN1", "CP1252"},
};

}  // namespace

std::string CharsetKey(std::string_view label) {
  std::string key(label.substr(0, label.find('*')));
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

CharsetKind KindOf(std::string_view key) {
  if (IsIso2022JpLabel(key)) return CharsetKind::Iso2022Jp;
  if (!IsSafeLabel(key) || !CanConvertToCp932(IconvName(key))) return CharsetKind::Unknown;
  return CharsetKind::Iconv;
}

std::string_view IconvName(std::string_view key) {
  for (const Alias& alias : kAliases) {
    if (alias.label == key) return alias.iconvName;
  }
  return key;
}
