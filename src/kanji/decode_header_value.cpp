#include "kanji/decode_header_value.h"

#include <algorithm>

#include "kanji/blank_control_chars.h"
#include "kanji/decode_base64.h"
#include "kanji/euc_to_sjis.h"
#include "kanji/jis_to_sjis.h"
#include "kanji/terminated_bytes.h"

namespace {

std::string ConvertFromSpoolCode(std::string_view value, int spoolCode) {
  switch (spoolCode) {
    case kSpoolCodeJis: return JisToSjis(value);
    case kSpoolCodeEuc: return EucToSjis(value);
    default: return std::string(value.substr(0, value.find('\0')));
  }
}

enum class ScanState { Copying, Charset, Letter, Text };

// state    at p              action                                next
// Copying  "=?"              mark the word, skip both              Charset
// Copying  other             append the byte                       Copying
// Charset  "?B" or "?b"      step onto the letter                  Letter
// Letter   "?"               the encoded text starts after it      Text
// Text     "?="              decode and append the word, skip "?="
//                            and one space after it                Copying
// other states skip other bytes. At the end, Copying stops; any other state
// appends the unfinished word from its mark unchanged.
void AppendDecodedWords(std::string_view text, std::string& out) {
  using kanji_detail::ByteAt;
  text = text.substr(0, text.find('\0'));
  ScanState state = ScanState::Copying;
  std::size_t p = 0, mark = 0, encodedBegin = 0;
  for (;;) {
    unsigned c = ByteAt(text, p);
    if (c == 0) {
      if (state != ScanState::Copying) out.append(text.substr(mark));
      return;
    }
    unsigned next = ByteAt(text, p + 1);
    switch (state) {
      case ScanState::Copying: {
        // The run up to the next "=?" is copied whole.
        std::size_t word = std::min(text.find("=?", p), text.size());
        out.append(text.substr(p, word - p));
        p = word;
        if (p < text.size()) {
          mark = p;
          p += 2;
          state = ScanState::Charset;
        }
        break;
      }
      case ScanState::Charset:
        if (c == '?' && (next == 'B' || next == 'b')) state = ScanState::Letter;
        ++p;
        break;
      case ScanState::Letter:
        ++p;
        if (c == '?') {
          encodedBegin = p;
          state = ScanState::Text;
        }
        break;
      case ScanState::Text:
        p = std::min(text.find("?=", p), text.size());
        if (p < text.size()) {
          out += JisToSjis(DecodeBase64(text.substr(encodedBegin, p - encodedBegin)));
          p += 2;
          if (ByteAt(text, p) == ' ') ++p;
          state = ScanState::Copying;
        }
        break;
    }
  }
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
