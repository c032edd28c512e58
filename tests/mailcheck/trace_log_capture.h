// Runs a test in a fresh temporary directory with the trace log open there.
#pragma once

#include <string>

#include "support/temp_directory.h"

class TraceLogCapture {
 public:
  // Log to File on: the log is opened in the directory; off: nothing is opened.
  explicit TraceLogCapture(bool logToFile = true);
  ~TraceLogCapture();  // closes the log, leaves and removes the directory

  const std::string& Directory() const { return directory_; }
  bool LogExists() const;
  std::string LogText() const;  // the whole log so far

 private:
  TempDirectory temp_;
  std::string directory_;
  std::string previous_;
};
