// The headless shell backend: scripted chooser answers (a queue for each
// chooser; an empty queue cancels) and a record of every request and sound.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/backend/shell_backend.h"

struct PlayedSound {
  std::string path;  // the file found, as resolved on disk
  UINT flags = 0;
  std::uint64_t startMs = 0;
};

class ShellScript : public ShellBackend {
 public:
  // Answers, taken one per request in order. std::nullopt scripts a cancel.
  void AnswerOpenFile(std::optional<std::string> path);
  void AnswerFont(std::optional<LOGFONT> font);
  void AnswerFont(const char* face, int height);  // a fixed-pitch pick
  void AnswerColor(std::optional<COLORREF> color);

  // Sounds play for this many milliseconds of the clock (0: they end at once).
  void SetSoundDuration(std::uint64_t ms);
  // The clock that sounds are timed by; by default a clock that stands at 0.
  void SetClock(std::function<std::uint64_t()> nowMs);

  const std::vector<FileChooserRequest>& openFileRequests() const { return openFileRequests_; }
  const std::vector<FontChooserRequest>& fontRequests() const { return fontRequests_; }
  const std::vector<ColorChooserRequest>& colorRequests() const { return colorRequests_; }
  const std::vector<PlayedSound>& sounds() const { return sounds_; }
  const std::vector<DesktopNotification>& notifications() const { return notifications_; }

  // Forgets answers, records, the playing sound; duration and clock stay.
  void Reset();

  std::optional<std::string> PickOpenFile(const FileChooserRequest& request) override;
  std::optional<LOGFONT> PickFont(const FontChooserRequest& request) override;
  std::optional<ColorChoice> PickColor(const ColorChooserRequest& request) override;
  bool IsSoundPlaying() override;
  bool PlaySoundFile(const std::string& path, UINT flags) override;
  void StopSound() override;
  void Notify(const DesktopNotification& notification) override { notifications_.push_back(notification); }

 private:
  std::deque<std::optional<std::string>> openFileAnswers_;
  std::deque<std::optional<LOGFONT>> fontAnswers_;
  std::deque<std::optional<COLORREF>> colorAnswers_;
  std::vector<FileChooserRequest> openFileRequests_;
  std::vector<FontChooserRequest> fontRequests_;
  std::vector<ColorChooserRequest> colorRequests_;
  std::vector<PlayedSound> sounds_;
  std::vector<DesktopNotification> notifications_;
  std::uint64_t soundDurationMs_ = 0;
  std::optional<std::uint64_t> playingUntil_;
  std::function<std::uint64_t()> nowMs_ = [] { return std::uint64_t{0}; };
};

// The one script, installed as the shell backend.
ShellScript& InstallShellScript();
