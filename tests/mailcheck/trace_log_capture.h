// Runs a test in a fresh temporary directory with a trace log open there.
#pragma once

#include <string>

#include "mailcheck/trace_log.h"
#include "support/temp_directory.h"

class TraceLogCapture {
 public:
  // Log to File on: `log` is opened in the directory; off: nothing is opened.
  explicit TraceLogCapture(bool logToFile = true);
  ~TraceLogCapture();  // closes the log, leaves and removes the directory

  // The log to trace into; a check record takes it over with std::move.
  TraceLog log;

  const std::string& Directory() const { return directory_; }
  bool LogExists() const;
  std::string LogText() const;  // the whole log so far

 private:
  TempDirectory temp_;
  std::string directory_;
  std::string previous_;
};
