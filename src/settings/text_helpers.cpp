/*
 * Compares the endings of strings and reads leading decimal digits.
 */
#include "settings/text_helpers.h"

#include <cstring>

#include "platform/core/text/byte_strings.h"

int CompareTail(const char* text, const char* suffix) {
  const std::size_t textLength = std::strlen(text);
  const std::size_t suffixLength = std::strlen(suffix);
  // Both lengths are unsigned, so the subtraction below would wrap for a shorter text.
  if (textLength < suffixLength) return 1;
  return lstrcmp(text + (textLength - suffixLength), suffix);
}

std::uint16_t ParseDecimalPrefix(const char* position) {
  std::uint16_t value = 0;
  for (; *position >= '0' && *position <= '9'; ++position) {
    // 65536 gives 0, as the cast keeps the low 16 bits.
    value = static_cast<std::uint16_t>(value * 10 + (*position - '0'));
  }
  return value;
}
