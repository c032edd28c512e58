// Plays one WAV sound at a time on the default ALSA device, from a worker
// thread. Without a sound device nothing plays and nothing is reported.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "platform/qt/wav_file.h"

class AlsaPlayer {
 public:
  AlsaPlayer();
  ~AlsaPlayer();  // stops the sound and waits for the thread
  AlsaPlayer(const AlsaPlayer&) = delete;
  AlsaPlayer& operator=(const AlsaPlayer&) = delete;

  bool Playing() const { return playing_; }
  // False when the file is no playable WAV or the device cannot be opened.
  // Returns at once; with `wait` when the sound has ended.
  bool Play(const std::string& path, bool wait);
  void Stop();

 private:
  void Join();

  std::mutex mutex_;
  std::thread worker_;
  std::atomic<bool> playing_{false};
  std::atomic<bool> stop_{false};
};
