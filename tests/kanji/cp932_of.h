// Expected values written readably: a UTF-8 literal as the CP932 bytes glibc
// iconv gives for it.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

inline std::string Cp932Of(std::string_view utf8) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no UTF-8 to CP932 in iconv");
  std::string out(2 * utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  std::size_t result = iconv(converter, &in, &inLeft, &at, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("not CP932 text: " + std::string(utf8));
  out.resize(out.size() - outLeft);
  return out;
}
