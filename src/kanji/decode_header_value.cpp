#include "kanji/decode_header_value.h"

#include "kanji/blank_control_chars.h"
#include "kanji/charset_label.h"
#include "kanji/charset_to_cp932.h"
#include "kanji/encoded_word.h"
#include "kanji/euc_to_sjis.h"
#include "kanji/iso_2022_jp.h"
#include "kanji/unknown_charset.h"
#include "kanji/utf8_text.h"

namespace {

// Raw 8-bit text that reads as UTF-8 is RFC 6532 mail under every spool
// code; Shift-JIS and EUC-JP text is hardly ever well-formed UTF-8. The
// converters end at the first NUL; the value ends there too.
std::string ConvertFromSpoolCode(std::string_view value, int spoolCode) {
  value = value.substr(0, value.find('\0'));
  if (ReadsAsUtf8(value)) return CharsetToCp932(value, "UTF-8");
  switch (spoolCode) {
    case kSpoolCodeJis: return Iso2022JpToSjis(value, "ISO-2022-JP");
    case kSpoolCodeEuc: return EucToSjis(value);
    default: return std::string(value);
  }
}

bool IsAllWhiteSpace(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Adjacent encoded words in one charset, converted together so that a
// character a mailer split between two words comes out whole.
class WordRun {
 public:
  explicit WordRun(std::string& out) : out_(out) {}

  void Add(std::string key, std::string_view bytes) {
    if (key != key_) {
      Flush();
      key_ = std::move(key);
    }
    bytes_ += bytes;
  }

  void Flush() {
    if (key_.empty()) return;
    out_ += CharsetToCp932(bytes_, IconvName(key_));
    key_.clear();
    bytes_.clear();
  }

 private:
  std::string& out_;
  std::string key_;  // empty while no run is open: an empty label reads as JIS
  std::string bytes_;
};

// Every encoded word decoded in place. White space between two encoded words
// goes (RFC 2047 section 6.2); all other text is copied. A word in
// ISO-2022-JP or in a charset iconv cannot open is converted on its own, from
// one-byte mode, and ends at its first zero byte.
void AppendDecodedWords(std::string_view text, std::string& out) {
  WordRun run(out);
  std::size_t p = 0;
  bool afterWord = false;
  while (std::optional<EncodedWord> word = FindEncodedWord(text, p)) {
    std::string_view between = text.substr(p, word->begin - p);
    if (!afterWord || !IsAllWhiteSpace(between)) {
      run.Flush();
      out += between;
    }
    std::string key = CharsetKey(word->charset);
    switch (KindOf(key)) {
      case CharsetKind::Iso2022Jp:
        run.Flush();
        out += Iso2022JpToSjis(DecodedBytes(*word), key);
        break;
      case CharsetKind::Unknown:
        run.Flush();
        out += UnknownCharsetToSjis(DecodedBytes(*word));
        break;
      case CharsetKind::Iconv:
        run.Add(std::move(key), DecodedBytes(*word));
        break;
    }
    p = word->end;
    afterWord = true;
  }
  run.Flush();
  out += text.substr(p);
}

}  // namespace

std::string DecodeHeaderValue(std::string_view value, int spoolCode) {
  std::string working = ConvertFromSpoolCode(value, spoolCode);
  if (working.find("=?") == std::string::npos) {  // no encoded word: nothing to rebuild
    BlankControlChars(working);
    return working;
  }
  std::string out;
  out.reserve(working.size());
  AppendDecodedWords(working, out);
  BlankControlChars(out);
  return out;
}

std::string DecodeAddress(std::string_view address) {
  address = address.substr(0, address.find('\0'));
  if (ReadsAsUtf8(address)) return CharsetToCp932(address, "UTF-8");
  return std::string(address);
}
