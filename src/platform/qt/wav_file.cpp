/*
 * Walks the chunks of a WAV image, takes the sample layout from "fmt " and the samples from the
 * first "data" chunk after it. ReadWavFile only loads the bytes and leaves the checks to ParseWav.
 */
#include "platform/qt/wav_file.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr unsigned kFormatPcm = 1;
constexpr unsigned kFormatFloat = 3;
constexpr unsigned kFormatExtensible = 0xFFFE;
constexpr unsigned kMaxChannels = 8;

// The caller makes sure that both bytes lie within `b`.
unsigned Little16(std::string_view b, std::size_t at) {
  return unsigned(static_cast<unsigned char>(b[at])) | unsigned(static_cast<unsigned char>(b[at + 1])) << 8;
}
std::uint32_t Little32(std::string_view b, std::size_t at) {
  return std::uint32_t(Little16(b, at)) | std::uint32_t(Little16(b, at + 2)) << 16;
}

std::optional<SampleFormat> FormatOf(unsigned tag, unsigned bits) {
  if (tag == kFormatFloat) return bits == 32 ? std::optional(SampleFormat::Float32) : std::nullopt;
  if (tag != kFormatPcm) return std::nullopt;
  switch (bits) {
    case 8: return SampleFormat::U8;
    case 16: return SampleFormat::S16;
    case 24: return SampleFormat::S24;
    case 32: return SampleFormat::S32;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<WavSound> ParseWav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  std::optional<WavSound> sound;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = Little32(bytes, at + 4);
    const std::size_t body = at + 8;
    // A chunk may claim more than the image holds; only what is there is used.
    const std::size_t available = std::min(size, bytes.size() - body);
    if (id == "fmt " && available >= 16) {
      unsigned tag = Little16(bytes, body);
      const unsigned bits = Little16(bytes, body + 14);
      // The extensible form keeps the real tag in the first two bytes of its sub-format, at offset
      // 24, so 26 bytes are needed.
      if (tag == kFormatExtensible && available >= 26) tag = Little16(bytes, body + 24);
      const auto format = FormatOf(tag, bits);
      const unsigned channels = Little16(bytes, body + 2);
      const unsigned rate = Little32(bytes, body + 4);
      if (!format || channels == 0 || channels > kMaxChannels || rate == 0) return std::nullopt;
      // Two channels of 16 bits make a frame of 4 bytes.
      sound = WavSound{*format, channels, rate, channels * (bits / 8), {}};
    } else if (id == "data") {
      // Samples mean nothing before their format is known.
      if (!sound) return std::nullopt;
      // With frames of 4 bytes, 1003 bytes are cut to 1000.
      const std::size_t whole = available - available % sound->frameBytes;
      if (whole == 0) return std::nullopt;
      sound->samples.assign(bytes.substr(body, whole));
      return sound;
    }
    // A chunk of 5 bytes takes up 6.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

std::optional<WavSound> ReadWavFile(const std::string& path, std::size_t maxBytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  file.seekg(0, std::ios::end);
  const auto size = static_cast<std::size_t>(std::max<std::streamoff>(0, file.tellg()));
  file.seekg(0);
  // A longer file is cut at maxBytes, not refused, and may still parse.
  std::string bytes(std::min(size, maxBytes), '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Drops the zeros left by a short read.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return ParseWav(bytes);
}
