/*
 * Parses the two decimal numbers of a STAT reply by position, each function scanning the
 * NUL-terminated text on its own from the fifth byte.
 */
#include "mailcheck/stat_count.h"

#include <climits>
#include <cstring>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int StatMessageCount(const char* reply) {
  if (std::strlen(reply) < 4) return 0;
  long long count = 0;
  for (const char* at = reply + 4; IsDigit(*at); ++at) {
    count = count * 10 + (*at - '0');
    if (count > INT_MAX) return INT_MAX;
  }
  return int(count);
}

std::optional<std::uint64_t> StatMailboxSize(const char* reply) {
  if (std::strlen(reply) < 4) return std::nullopt;
  const char* at = reply + 4;
  if (!IsDigit(*at)) return std::nullopt;
  while (IsDigit(*at)) ++at;
  if (*at++ != ' ' || !IsDigit(*at)) return std::nullopt;
  std::uint64_t size = 0;
  for (; IsDigit(*at); ++at) {
    const unsigned digit = unsigned(*at - '0');
    // Tested before multiplying, since unsigned arithmetic would wrap unnoticed: size * 10 + digit
    // fits exactly while size is at most this quotient.
    if (size > (UINT64_MAX - digit) / 10) return std::nullopt;
    size = size * 10 + digit;
  }
  return size;
}
