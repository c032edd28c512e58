#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One RFC 2047 encoded word, =?charset?B?text?= or =?charset?Q?text?=, as a
// part of the text it was found in.
struct EncodedWord {
  std::size_t begin;  // its "=?"
  std::size_t end;    // just after its "?="
  std::string_view charset;
  char encoding;  // 'B' or 'Q'
  std::string_view text;
};

// The first complete encoded word at or after `from`. "=?" starts one
// wherever it stands; an "=?" that does not begin a whole word is text.
std::optional<EncodedWord> FindEncodedWord(std::string_view text, std::size_t from);

// The word's bytes, still in its charset, zero bytes included.
std::string DecodedBytes(const EncodedWord& word);
