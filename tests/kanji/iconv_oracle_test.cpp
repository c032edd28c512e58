// The arithmetic transforms against glibc iconv for every JIS X 0208 character.
#include <iconv.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kanji/euc_to_sjis.h"
#include "kanji/jis_to_sjis.h"

namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (Valid()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole text converted, or nothing when iconv rejects any of it.
  std::optional<std::string> Convert(std::string in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[64];
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(buffer, outPtr);
  }

 private:
  iconv_t cd_;
};

// JIS X 0208:1990 defines 6879 characters; both decoders must accept exactly
// those, so the comparison below covers the whole set.
constexpr int kJisX0208Characters = 6879;

std::string JisShifted(const std::string& pairs) { return "\x1b$B" + pairs + "\x1b(B"; }

TEST(IconvOracle, EveryJisX0208CharacterMatchesCp932) {
  Iconv fromJis("CP932", "ISO-2022-JP");
  Iconv fromEuc("CP932", "EUC-JP");
  ASSERT_TRUE(fromJis.Valid());
  ASSERT_TRUE(fromEuc.Valid());

  int characters = 0;
  std::string allJis, allEuc, allSjis;
  for (int row = 1; row <= 94; ++row) {
    for (int cell = 1; cell <= 94; ++cell) {
      std::string jis{static_cast<char>(0x20 + row), static_cast<char>(0x20 + cell)};
      std::string euc{static_cast<char>(0xA0 + row), static_cast<char>(0xA0 + cell)};
      std::optional<std::string> sjisFromJis = fromJis.Convert(JisShifted(jis));
      std::optional<std::string> sjisFromEuc = fromEuc.Convert(euc);
      ASSERT_EQ(sjisFromJis.has_value(), sjisFromEuc.has_value()) << row << "-" << cell;
      if (!sjisFromJis) continue;
      ++characters;
      ASSERT_EQ(*sjisFromJis, *sjisFromEuc) << row << "-" << cell;
      EXPECT_EQ(JisToSjis(JisShifted(jis)), *sjisFromJis) << "JIS " << row << "-" << cell;
      EXPECT_EQ(EucToSjis(euc), *sjisFromEuc) << "EUC " << row << "-" << cell;
      allJis += jis;
      allEuc += euc;
      allSjis += *sjisFromJis;
    }
  }
  EXPECT_EQ(characters, kJisX0208Characters);
  // One long run: pairs stay aligned from the first character to the last.
  EXPECT_EQ(JisToSjis(JisShifted(allJis)), allSjis);
  EXPECT_EQ(EucToSjis(allEuc), allSjis);
}

}  // namespace
