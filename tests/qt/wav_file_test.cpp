/*
 * Builds small RIFF images in memory and feeds them to ParseWav, to pin which sounds it accepts
 * and which sample bytes it returns. Bodies pass through Chunk and then Wave, which add the sizes.
 */
#include "platform/qt/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The braces list two chars, so zero bytes are kept: 1 becomes 01 00, low byte first.
std::string Le16(unsigned v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

std::string Chunk(const std::string& id, const std::string& body) {
  std::string chunk = id + Le32(std::uint32_t(body.size())) + body;
  // The size field leaves the pad byte out: a 3-byte body records 3 but takes 4 bytes.
  if (body.size() % 2) chunk += '\0';
  return chunk;
}

std::string Format(unsigned tag, unsigned channels, unsigned rate, unsigned bits) {
  // Bytes per frame: 2 channels of 16 bits give 4, so 44100 frames take 176400 bytes a second.
  const unsigned block = channels * bits / 8;
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * block) + Le16(block) + Le16(bits);
}

std::string Wave(const std::string& chunks) { return "RIFF" + Le32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

TEST(ParseWav, ReadsPcmFormatsAndWholeFrames) {
  struct Case {
    const char* name;
    std::string fmt;
    SampleFormat format;
    unsigned frameBytes;
  };
  // The 22 counts the bytes after it: 2 + 4 + 2 + 14. The sample format tag, 1, opens the last 16.
  const std::string extensible = Format(0xFFFE, 2, 48000, 16) + Le16(22) + Le16(16) + Le32(3) + Le16(1) +
                                 std::string(14, '\0');
  for (const Case& c : {Case{"stereo16", Format(1, 2, 44100, 16), SampleFormat::S16, 4},
                        Case{"mono8", Format(1, 1, 8000, 8), SampleFormat::U8, 1},
                        Case{"mono24", Format(1, 1, 22050, 24), SampleFormat::S24, 3},
                        Case{"float", Format(3, 2, 44100, 32), SampleFormat::Float32, 8},
                        Case{"extensible", extensible, SampleFormat::S16, 4}}) {
    SCOPED_TRACE(c.name);
    const auto sound = ParseWav(Wave(Chunk("fmt ", c.fmt) + Chunk("data", std::string(25, 'x'))));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->format, c.format);
    EXPECT_EQ(sound->frameBytes, c.frameBytes);
    // Of 25 bytes, frames of 3, 4 or 8 bytes keep 24; only 1-byte frames keep all.
    EXPECT_EQ(sound->samples.size(), 25 - 25 % c.frameBytes);
  }
}

TEST(ParseWav, SkipsOtherChunksWithTheirPadding) {
  // The 3-byte LIST body has a pad byte; unless it is skipped, the next chunk is read one byte
  // early.
  const auto sound = ParseWav(Wave(Chunk("LIST", "odd") + Chunk("fmt ", Format(1, 1, 11025, 8)) +
                                   Chunk("fact", "abcd") + Chunk("data", "12345")));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->rate, 11025u);
  EXPECT_EQ(sound->samples, "12345");
}

TEST(ParseWav, TakesTheDataThereIsWhenTheSizeOverstatesIt) {
  // Seven bytes follow a claimed 1000000, and 2-byte frames keep six. The RIFF size does not cover
  // this chunk either, as it is appended after Wave.
  const std::string image = Wave(Chunk("fmt ", Format(1, 1, 8000, 16))) + "data" + Le32(1000000) + "abcdefg";
  const auto sound = ParseWav(image);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->samples, "abcdef");
}

TEST(ParseWav, RefusesWhatItCannotPlay) {
  const std::string data = Chunk("data", "abcd");
  struct Case {
    const char* name;
    std::string image;
  };
  // In "no whole frame", 3 bytes of data fall short of one 4-byte stereo frame.
  for (const Case& c : {Case{"not riff", "RIFX" + Le32(4) + "WAVE"},
                        Case{"not wave", "RIFF" + Le32(4) + "AVI "},
                        Case{"data before fmt", Wave(data + Chunk("fmt ", Format(1, 1, 8000, 8)))},
                        Case{"adpcm", Wave(Chunk("fmt ", Format(2, 1, 8000, 4)) + data)},
                        Case{"no channels", Wave(Chunk("fmt ", Format(1, 0, 8000, 8)) + data)},
                        Case{"rate zero", Wave(Chunk("fmt ", Format(1, 1, 0, 8)) + data)},
                        Case{"twelve bits", Wave(Chunk("fmt ", Format(1, 1, 8000, 12)) + data)},
                        Case{"no whole frame", Wave(Chunk("fmt ", Format(1, 2, 8000, 16)) + Chunk("data", "abc"))},
                        Case{"short fmt", Wave(Chunk("fmt ", "abc") + data)},
                        Case{"no data", Wave(Chunk("fmt ", Format(1, 1, 8000, 8)))},
                        Case{"empty", ""}}) {
    EXPECT_EQ(ParseWav(c.image), std::nullopt) << c.name;
  }
}

TEST(ReadWavFile, MissingFileIsNoSound) { EXPECT_EQ(ReadWavFile("/nonexistent/ding.wav"), std::nullopt); }

}  // namespace
