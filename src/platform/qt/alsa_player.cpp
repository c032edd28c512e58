/*
 * Reads a WAV file whole, opens the default device for its format and hands both to a worker
 * thread that writes the samples. The mutex serializes Play and Stop, which share the thread; the
 * worker itself takes no lock and communicates through the atomics stop_ and playing_.
 */
#include "platform/qt/alsa_player.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdarg>

namespace {

constexpr unsigned kLatencyMicroseconds = 100000;
// The stop flag is checked between chunks, so this bounds how much is written after a stop: 1024
// frames are about 23 ms at 44100 Hz.
constexpr snd_pcm_uframes_t kChunkFrames = 1024;

// ALSA reports missing cards on stderr; a missing device is not an error here.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_format_t AlsaFormat(SampleFormat format) {
  switch (format) {
    case SampleFormat::U8: return SND_PCM_FORMAT_U8;
    case SampleFormat::S16: return SND_PCM_FORMAT_S16_LE;
    // The variant with samples packed in 3 bytes, not padded to 4.
    case SampleFormat::S24: return SND_PCM_FORMAT_S24_3LE;
    case SampleFormat::S32: return SND_PCM_FORMAT_S32_LE;
    case SampleFormat::Float32: return SND_PCM_FORMAT_FLOAT_LE;
  }
  return SND_PCM_FORMAT_S16_LE;
}

snd_pcm_t* OpenDevice(const WavSound& sound) {
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
  // The 1 allows ALSA to resample when the device lacks the rate.
  if (snd_pcm_set_params(pcm, AlsaFormat(sound.format), SND_PCM_ACCESS_RW_INTERLEAVED,
                         sound.channels, sound.rate, 1, kLatencyMicroseconds) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return pcm;
}

void WriteAll(snd_pcm_t* pcm, const WavSound& sound, const std::atomic<bool>& stop) {
  // Integer division drops an incomplete last frame: 4098 bytes at 4 per frame give 1024 frames.
  const auto total = static_cast<snd_pcm_uframes_t>(sound.samples.size() / sound.frameBytes);
  snd_pcm_uframes_t done = 0;
  while (done < total && !stop) {
    const snd_pcm_uframes_t count = std::min(kChunkFrames, total - done);
    const snd_pcm_sframes_t written =
        snd_pcm_writei(pcm, sound.samples.data() + done * sound.frameBytes, count);
    if (written < 0) {
      // Recovers from an underrun or a suspend; `done` is unchanged, so the same chunk is written
      // again.
      if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) return;
      continue;
    }
    done += static_cast<snd_pcm_uframes_t>(written);
  }
  if (stop) {
    // Drop discards what is still buffered, while drain lets it play out.
    snd_pcm_drop(pcm);
  } else {
    snd_pcm_drain(pcm);
  }
}

}  // namespace

AlsaPlayer::AlsaPlayer() { snd_lib_error_set_handler(QuietAlsa); }

AlsaPlayer::~AlsaPlayer() { Stop(); }

bool AlsaPlayer::Play(const std::string& path, bool wait) {
  // Read before locking, so an unreadable file leaves the current sound alone.
  std::optional<WavSound> sound = ReadWavFile(path);
  if (!sound) return false;
  std::lock_guard lock(mutex_);
  Join();
  snd_pcm_t* pcm = OpenDevice(*sound);
  if (!pcm) return false;
  // Both flags are set before the thread starts; set later, they could overwrite what the worker
  // or a stop has written.
  stop_ = false;
  playing_ = true;
  // The lambda owns the samples, since the worker outlives this call when `wait` is false.
  worker_ = std::thread([this, pcm, sound = std::move(*sound)] {
    WriteAll(pcm, sound, stop_);
    snd_pcm_close(pcm);
    playing_ = false;
  });
  if (wait) Join();
  return true;
}

void AlsaPlayer::Stop() {
  std::lock_guard lock(mutex_);
  // Set before joining, or the join would last until the sound's natural end.
  stop_ = true;
  Join();
}

void AlsaPlayer::Join() {
  // Not joinable before the first sound or after an earlier join, so repeated calls do nothing.
  if (worker_.joinable()) worker_.join();
}
