#include "kanji/decode_base64.h"

#include <array>
#include <cstdint>

#include "kanji/terminated_bytes.h"

namespace {

constexpr std::int16_t kNotInAlphabet = -1;

constexpr std::array<std::int16_t, 128> MakeValueTable() {
  std::array<std::int16_t, 128> table{};
  table.fill(kNotInAlphabet);
  for (int i = 0; i < 26; ++i) {
    table['A' + i] = static_cast<std::int16_t>(i);
    table['a' + i] = static_cast<std::int16_t>(26 + i);
  }
  for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<std::int16_t>(52 + i);
  table['+'] = 62;
  table['/'] = 63;
  return table;
}

constexpr std::array<std::int16_t, 128> kValues = MakeValueTable();

// The value's bit pattern: -1 has all bits set, which the output expressions rely on.
unsigned ValueOf(unsigned c) {
  std::int16_t value = c < kValues.size() ? kValues[c] : kNotInAlphabet;
  return static_cast<std::uint16_t>(value);
}

bool IsWhiteSpace(unsigned c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

class GroupReader {
 public:
  explicit GroupReader(std::string_view text) : text_(text) {}

  // The next byte that is not white space, or 0 at the end.
  unsigned Next() {
    unsigned c;
    do {
      c = kanji_detail::ByteAt(text_, pos_);
      if (c != 0) ++pos_;
    } while (IsWhiteSpace(c));
    return c;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string DecodeBase64(std::string_view text) {
  std::string out(text.size(), '\0');  // four letters give at most three bytes
  char* at = out.data();
  auto emit = [&at](unsigned byte) { *at++ = static_cast<char>(byte & 0xFFu); };
  GroupReader reader(text);
  for (;;) {
    unsigned c1 = reader.Next();
    if (c1 == 0) break;
    unsigned c2 = reader.Next();
    unsigned c3 = reader.Next();
    unsigned c4 = reader.Next();
    if (c2 == 0 || c3 == 0 || c4 == 0) break;
    if (c1 == '=' || c2 == '=') break;
    unsigned v1 = ValueOf(c1), v2 = ValueOf(c2), v3 = ValueOf(c3);
    emit((v1 << 2) | ((v2 & 0x30u) >> 4));
    if (c3 == '=') break;
    emit(((v2 & 0x0Fu) << 4) | ((v3 & 0x3Cu) >> 2));
    if (c4 == '=') break;
    emit(((v3 & 3u) << 6) | ValueOf(c4));
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}
