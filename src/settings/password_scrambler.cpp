// The scrambled text is a check character B + c followed by the password's
// 6-bit units, each written as B + c + unit; c is the password (as a base-256
// number followed by one zero byte) modulo M.
#include "settings/password_scrambler.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t kCheckModulus = 27;  // M: the check value fits 5 bits
constexpr int kCharacterBase = 37;           // B: '%'
static_assert(kCheckModulus > 0 && kCheckModulus < 32);
static_assert(kCharacterBase > ' ' && kCharacterBase + int(kCheckModulus) - 1 + 63 <= 126);

std::uint32_t CheckValue(const unsigned char* bytes, std::size_t n) {
  if (n == 0) return 0;
  std::uint32_t r = bytes[0] * 256u;
  for (std::size_t i = 1; i < n; ++i) r = ((r + bytes[i]) % kCheckModulus) * 256u;
  return r % kCheckModulus;
}

}  // namespace

void ScramblePassword(const char* password, char (&scrambled)[kSettingsTextSize]) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(password);
  const std::size_t n = strnlen(password, kMaxScrambledPasswordLength);
  const int first = kCharacterBase + static_cast<int>(CheckValue(bytes, n));
  char* out = scrambled;
  *out++ = static_cast<char>(first);
  for (std::size_t i = 0; i < n; i += 3) {
    const std::size_t groupSize = n - i < 3 ? n - i : 3;
    std::uint32_t bits = 0;
    for (std::size_t j = 0; j < 3; ++j) bits = bits << 8 | (j < groupSize ? bytes[i + j] : 0u);
    for (std::size_t unit = 0; unit <= groupSize; ++unit) {
      *out++ = static_cast<char>(first + ((bits >> (18 - 6 * unit)) & 63));
    }
  }
  *out = '\0';
}

void UnscramblePassword(const char* scrambled, char (&password)[kSettingsTextSize]) {
  char* out = password;
  char* const last = password + kSettingsTextSize - 1;
  const auto* p = reinterpret_cast<const unsigned char*>(scrambled);
  if (*p != '\0') {
    const int k = *p++;
    while (*p != '\0' && out < last) {
      std::int16_t u[4] = {0, 0, 0, 0};
      int count = 0;
      for (; count < 4 && p[count] != '\0'; ++count) u[count] = static_cast<std::int16_t>(p[count] - k);
      p += count;
      // Left shifts on unsigned values; right shifts of the signed units are arithmetic.
      const unsigned char decoded[3] = {
          static_cast<unsigned char>(unsigned(u[0]) << 2 | unsigned(u[1] >> 4)),
          static_cast<unsigned char>(unsigned(u[1]) << 4 | unsigned(u[2] >> 2)),
          static_cast<unsigned char>(unsigned(u[2]) << 6 | unsigned(u[3])),
      };
      for (int i = 0; i < count - 1 && out < last; ++i) *out++ = static_cast<char>(decoded[i]);
    }
  }
  *out = '\0';
}
