// The optional trace log "zupo.log": a raw transcript of the POP3 exchanges
// with a few markers, the PASS line masked. One object for the run, kept in
// its check record; closed, it writes nothing.
#pragma once

#include "platform/core/store/files.h"

class TraceLog {
 public:
  TraceLog() = default;
  ~TraceLog() { Close(); }
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;
  TraceLog(TraceLog&& other) noexcept;
  TraceLog& operator=(TraceLog&& other) noexcept;

  // Creates (or empties) "zupo.log" in the current directory, readable by
  // its owner only; anything but the user's own regular file of one link
  // (a symbolic or hard link, a FIFO, another user's file) is refused and
  // left untouched (nothing is then written). The run opens it when Log to
  // File is on.
  void Open();
  void Close();
  // Open was called and Close not since: the writes go to the file, if it
  // could be made.
  bool IsOn() const { return on_; }

  // Writes the text (up to its NUL) while on; any text that begins with
  // "PASS " is written as the masked line instead.
  void Write(const char* text);

  // The first trouble since Open (the file could not be created, or a write
  // failed), as a text for the user; null while there was none. The checks
  // go on either way.
  const char* Problem() const { return problem_; }

 private:
  void NoteProblem(const char* text);

  HFILE file_ = 0;
  bool on_ = false;
  const char* problem_ = nullptr;
};
