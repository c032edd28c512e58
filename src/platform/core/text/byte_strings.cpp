/*
 * Byte-string helpers that keep two-byte Shift-JIS characters whole where they change or cut text.
 */
#include "platform/core/text/byte_strings.h"

#include <cstdio>
#include <cstring>

int lstrcmp(const char* a, const char* b) {
  return std::strcmp(a, b);  // strcmp compares as unsigned char
}

int lstrcmpi(const char* a, const char* b) {
  const auto lower = [](char c) { return static_cast<unsigned char>(AsciiLower(c)); };
  for (;; ++a, ++b) {
    const int diff = lower(*a) - lower(*b);
    // Equal bytes that are not NUL go on, so the end of the shorter string always stops the loop.
    if (diff != 0 || *a == '\0') return diff;
  }
}

int lstrlen(const char* s) {
  return s ? static_cast<int>(std::strlen(s)) : 0;
}

char* lstrcpyn(char* dst, const char* src, int size) {
  if (size <= 0) return dst;
  int n = 0;
  while (n < size - 1 && src[n] != '\0') {
    dst[n] = src[n];
    ++n;
  }
  dst[n] = '\0';
  return dst;
}

char* AnsiUpper(char* s) {
  for (char* p = s; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (IsSjisLeadByte(c)) {
      // A lead byte at the very end has no partner; skipping one would step over the NUL.
      if (p[1] == '\0') break;
      ++p;
    } else {
      *p = AsciiUpper(*p);
    }
  }
  return s;
}

std::size_t SjisCutLength(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    // With the bytes 83 41 42, limit 1 gives 0 and limit 2 gives 2. A lone lead byte at the end
    // counts as one.
    const bool pair = IsSjisLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size();
    const std::size_t step = pair ? 2 : 1;
    if (end + step > limit) break;
    end += step;
  }
  return end;
}

int wvsprintf(char* buf, const char* format, va_list args) {
  const int n = std::vsnprintf(buf, kWsprintfLimit, format, args);
  if (n < 0) {
    buf[0] = '\0';
    return 0;
  }
  // vsnprintf returns the untruncated length: 2000 becomes 1023.
  return n < kWsprintfLimit ? n : kWsprintfLimit - 1;
}

int wsprintf(char* buf, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = wvsprintf(buf, format, args);
  va_end(args);
  return n;
}
