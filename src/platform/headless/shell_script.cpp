/*
 * Answers choosers from queues filled in advance and keeps sounds as time spans instead of playing
 * them. A Pick method records its request and then takes the next answer from its own queue. Sound
 * state is just an end time compared with the clock, so nothing has to run in the background.
 */
#include "platform/headless/shell_script.h"

#include <cstring>

#include "platform/core/gdi/gdi.h"

namespace {

// The next scripted answer, or a cancel when none is left.
template <typename T>
std::optional<T> TakeAnswer(std::deque<std::optional<T>>& answers) {
  if (answers.empty()) return std::nullopt;
  // Moved out before pop_front destroys the element.
  std::optional<T> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

void ShellScript::AnswerOpenFile(std::optional<std::string> path) { openFileAnswers_.push_back(std::move(path)); }
void ShellScript::AnswerFont(std::optional<LOGFONT> font) { fontAnswers_.push_back(font); }
void ShellScript::AnswerColor(std::optional<COLORREF> color) { colorAnswers_.push_back(color); }

void ShellScript::AnswerFont(const char* face, int height) {
  LOGFONT font;
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  // Longer face names are cut to LF_FACESIZE - 1 bytes.
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  AnswerFont(std::optional<LOGFONT>(font));
}

void ShellScript::SetSoundDuration(std::uint64_t ms) { soundDurationMs_ = ms; }
void ShellScript::SetClock(std::function<std::uint64_t()> nowMs) { nowMs_ = std::move(nowMs); }

void ShellScript::Reset() {
  openFileAnswers_.clear();
  fontAnswers_.clear();
  colorAnswers_.clear();
  openFileRequests_.clear();
  fontRequests_.clear();
  colorRequests_.clear();
  sounds_.clear();
  notifications_.clear();
  playingUntil_.reset();
}

std::optional<std::string> ShellScript::PickOpenFile(const FileChooserRequest& request) {
  // Recorded first, so a cancelled request shows up as well.
  openFileRequests_.push_back(request);
  return TakeAnswer(openFileAnswers_);
}

std::optional<LOGFONT> ShellScript::PickFont(const FontChooserRequest& request) {
  fontRequests_.push_back(request);
  return TakeAnswer(fontAnswers_);
}

std::optional<ColorChoice> ShellScript::PickColor(const ColorChooserRequest& request) {
  colorRequests_.push_back(request);
  const std::optional<COLORREF> color = TakeAnswer(colorAnswers_);
  if (!color) return std::nullopt;
  // The custom colors go back as they came; only the chosen color is scripted.
  return ColorChoice{*color, request.custom};
}

// The end is exclusive: a sound started at 1000 with duration 500 plays at 1499 but not at 1500.
// Duration 0 is over at once.
bool ShellScript::IsSoundPlaying() { return playingUntil_ && nowMs_() < *playingUntil_; }

bool ShellScript::PlaySoundFile(const std::string& path, UINT flags) {
  const std::uint64_t now = nowMs_();
  sounds_.push_back(PlayedSound{path, flags, now});
  // A new sound replaces the end time of the one before; there is one playing sound at most.
  playingUntil_ = now + soundDurationMs_;
  return true;
}

void ShellScript::StopSound() { playingUntil_.reset(); }

ShellScript& InstallShellScript() {
  // Static, so queues and records carry over between users until Reset.
  static ShellScript script;
  SetShellBackend(&script);
  return script;
}
