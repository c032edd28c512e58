#include "mailcheck/utf8_text.h"

#include <iconv.h>

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// One converter for the whole run: the command converts three fields a line.
iconv_t Converter() {
  static const iconv_t converter = iconv_open("UTF-8", "CP932");
  return converter;
}
}  // namespace

std::string Cp932ToUtf8(std::string_view text) {
  iconv_t converter = Converter();
  if (converter == iconv_t(-1)) return std::string(text);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outAt = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
    out.append(buffer, std::size_t(outAt - buffer));
    if (result == std::size_t(-1) && outLeft == sizeof buffer) {
      // Neither converted nor waiting for room: an invalid or cut-off character.
      out += kReplacement;
      ++in;
      --inLeft;
    }
  }
  return out;
}
