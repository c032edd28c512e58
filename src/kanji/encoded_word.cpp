/*
 * Locates RFC 2047 words and turns them into bytes: FindEncodedWord returns views into the
 * searched text, which must outlive the result, and DecodedBytes picks the decoder by the letter
 * already folded to upper case.
 */
#include "kanji/encoded_word.h"

#include "kanji/decode_base64.h"
#include "kanji/decode_q.h"

namespace {

char EncodingLetter(char c) {
  if (c == 'B' || c == 'b') return 'B';
  if (c == 'Q' || c == 'q') return 'Q';
  return 0;
}

}  // namespace

std::optional<EncodedWord> FindEncodedWord(std::string_view text, std::size_t from) {
  constexpr auto npos = std::string_view::npos;
  for (std::size_t begin = text.find("=?", from); begin != npos; begin = text.find("=?", begin + 1)) {
    std::size_t charsetEnd = text.find('?', begin + 2);
    if (charsetEnd == npos) return std::nullopt;  // no later "=?" can be a word either
    // This bound covers the "?" read after the letter too.
    char encoding = EncodingLetter(charsetEnd + 2 < text.size() ? text[charsetEnd + 1] : '\0');
    if (encoding == 0 || text[charsetEnd + 2] != '?') continue;
    std::size_t textBegin = charsetEnd + 3;
    // Starting past the third "?" lets the text begin with "=": "=?x?Q?=41?=" holds "=41", not an
    // empty text.
    std::size_t textEnd = text.find("?=", textBegin);
    if (textEnd == npos) return std::nullopt;  // nor here
    return EncodedWord{begin, textEnd + 2, text.substr(begin + 2, charsetEnd - begin - 2), encoding,
                       text.substr(textBegin, textEnd - textBegin)};
  }
  return std::nullopt;
}

std::string DecodedBytes(const EncodedWord& word) {
  return word.encoding == 'B' ? DecodeBase64(word.text) : DecodeQ(word.text);
}
