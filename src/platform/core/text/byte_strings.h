// String operations of the window-system layer. Text is Shift-JIS bytes.
#pragma once

#include <cstdarg>
#include <string_view>

#include "platform/core/types.h"

// The one ASCII case mapping: A-Z to a-z (and back); every other byte,
// those of two-byte characters included, stays as it is.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Byte-wise comparison, bytes taken as unsigned; result <0, 0 or >0.
int lstrcmp(const char* a, const char* b);

// As lstrcmp, with ASCII letters compared without regard to case.
int lstrcmpi(const char* a, const char* b);

// Length in bytes; 0 for a null pointer.
int lstrlen(const char* s);

// Copies at most size-1 bytes of src and always terminates dst (size > 0).
char* lstrcpyn(char* dst, const char* src, int size);

// Upper-cases ASCII letters in place; the second byte of a two-byte
// character is left as it is. Returns s.
char* AnsiUpper(char* s);

// The most bytes wsprintf stores, the terminating NUL included.
constexpr int kWsprintfLimit = 1024;

// printf-style formatting into buf, at most kWsprintfLimit bytes with the
// NUL; returns the number of bytes stored without the NUL. A 16-bit value
// formatted with %d is cast to its 16-bit type by the caller.
int wsprintf(char* buf, const char* format, ...) __attribute__((format(printf, 2, 3)));
int wvsprintf(char* buf, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

// True for the first byte of a two-byte Shift-JIS character.
constexpr bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The length of the longest start of `text` of at most `limit` bytes that
// does not end inside a two-byte character.
std::size_t SjisCutLength(std::string_view text, std::size_t limit);
