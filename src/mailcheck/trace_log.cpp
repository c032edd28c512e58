/*
 * Holds one log file handle, whether logging is on, and the first problem met. Open ends an
 * earlier log before creating the file; if that fails the log stays on, but Write does nothing. A
 * move leaves its source off, so the handle is closed once.
 */
#include "mailcheck/trace_log.h"

#include <string_view>
#include <utility>

#include "resources/texts.h"

namespace {
constexpr char kLogName[] = "zupo.log";
constexpr char kPassPrefix[] = "PASS ";
}  // namespace

TraceLog::TraceLog(TraceLog&& other) noexcept
    : file_(std::exchange(other.file_, 0)),
      on_(std::exchange(other.on_, false)),
      problem_(std::exchange(other.problem_, nullptr)) {}

TraceLog& TraceLog::operator=(TraceLog&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, 0);
    on_ = std::exchange(other.on_, false);
    problem_ = std::exchange(other.problem_, nullptr);
  }
  return *this;
}

void TraceLog::Open() {
  Close();
  problem_ = nullptr;
  on_ = true;
  file_ = _lcreat(kLogName, 0);
  if (file_ == HFILE_ERROR) NoteProblem(texts::kLogNotCreated);
}

void TraceLog::Close() {
  if (on_ && file_ != HFILE_ERROR) _lclose(file_);
  file_ = 0;
  on_ = false;
}

void TraceLog::Write(const char* text) {
  if (!on_ || file_ == HFILE_ERROR) return;  // a file not made was noted at Open
  std::string_view bytes(text);
  // The whole text is replaced, so not even the password's length shows in the log.
  if (bytes.starts_with(kPassPrefix)) bytes = texts::kMaskedPassLine;
  if (_lwrite(file_, bytes.data(), UINT(bytes.size())) != bytes.size()) NoteProblem(texts::kLogNotWritten);
}

void TraceLog::NoteProblem(const char* text) {
  if (!problem_) problem_ = text;
}
