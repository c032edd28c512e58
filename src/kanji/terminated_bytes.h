// Byte access with C-string ends: a text ends at its first NUL or at its end,
// and every position from there on reads as 0.
#pragma once

#include <cstddef>
#include <string_view>

namespace kanji_detail {

inline unsigned ByteAt(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
}

}  // namespace kanji_detail
