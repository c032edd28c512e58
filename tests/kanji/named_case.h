// A table row for byte-string conversions: a name for the failure message,
// the input and the expected output bytes.
#pragma once

#include <string>
#include <string_view>

struct NamedCase {
  const char* name;
  std::string input;
  std::string expected;
};

// Builds a byte string from a literal that may hold NUL bytes.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}
