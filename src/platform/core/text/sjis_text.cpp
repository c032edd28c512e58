#include "platform/core/text/sjis_text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "platform/core/text/byte_strings.h"

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// One conversion descriptor per direction, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`; on a byte it cannot take, calls `bad` (which may
  // append a replacement and skip bytes, or give up by returning false).
  template <typename OnBad>
  bool Run(std::string_view in, std::string* out, OnBad bad) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buffer[256];
    while (left > 0) {
      char* dst = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t done = iconv(cd_, &src, &left, &dst, &room);
      out->append(buffer, static_cast<std::size_t>(dst - buffer));
      if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
        if (!bad(&src, &left, out)) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& ToUtf8() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

Converter& ToSjis() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  // ASCII is the same in both; most addresses and many names are nothing else.
  if (IsAscii(sjis)) return std::string(sjis);
  std::string out;
  if (!ToUtf8().Valid()) return std::string(sjis);
  ToUtf8().Run(sjis, &out, [](char** src, std::size_t* left, std::string* text) {
    // A lead byte with a fitting trail byte is one unknown character.
    const auto lead = static_cast<unsigned char>((*src)[0]);
    const auto trail = *left >= 2 ? static_cast<unsigned char>((*src)[1]) : 0;
    const bool pair = IsSjisLeadByte(lead) && trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
    const std::size_t skip = pair ? 2 : 1;
    text->append(kReplacement);
    *src += skip;
    *left -= skip;
    return true;
  });
  return out;
}

std::optional<std::string> Utf8ToSjis(std::string_view utf8) {
  std::string out;
  if (!ToSjis().Valid()) return std::nullopt;
  const bool ok = ToSjis().Run(utf8, &out, [](char**, std::size_t*, std::string*) { return false; });
  if (!ok) return std::nullopt;
  return out;
}

std::string AsSjisText(std::string_view bytes) {
  if (IsAscii(bytes) || !ToUtf8().Valid()) return std::string(bytes);
  std::string ignored;
  if (ToUtf8().Run(bytes, &ignored, [](char**, std::size_t*, std::string*) { return false; })) {
    return std::string(bytes);
  }
  return Utf8ToSjis(bytes).value_or(std::string(bytes));
}
