// The parts of a WAV file that playing it needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class SampleFormat { U8, S16, S24, S32, Float32 };

struct WavSound {
  SampleFormat format = SampleFormat::S16;
  unsigned channels = 0;
  unsigned rate = 0;        // frames per second
  unsigned frameBytes = 0;  // one frame of all channels
  std::string samples;      // whole frames only
};

// Reads a RIFF WAVE image: PCM (or extensible PCM) of 8, 16, 24 or 32 bits,
// or 32-bit float. Nothing for anything else, a damaged header or no data.
std::optional<WavSound> ParseWav(std::string_view bytes);

// Reads and parses a file of at most `maxBytes` bytes.
std::optional<WavSound> ReadWavFile(const std::string& path, std::size_t maxBytes = 64u << 20);
