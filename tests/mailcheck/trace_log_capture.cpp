/*
 * Moves the process into a temporary directory and, on request, opens the trace log there, where
 * LogText reads it back. The destructor closes the log and returns to the former directory before
 * the member temp_ is destroyed.
 */
#include "trace_log_capture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mailcheck/trace_log.h"
#include "settings/settings_record.h"

TraceLogCapture::TraceLogCapture(bool logToFile) : temp_("mailcheck"), directory_(temp_.path().string()) {
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(directory_);
  LogToFileFlag = logToFile ? 1 : 0;
  if (logToFile) log.Open();
}

TraceLogCapture::~TraceLogCapture() {
  log.Close();
  LogToFileFlag = 0;
  std::filesystem::current_path(previous_);
}

bool TraceLogCapture::LogExists() const { return std::filesystem::exists(directory_ + "/zupo.log"); }

std::string TraceLogCapture::LogText() const {
  // Binary mode keeps CR LF as written, so tests can compare bytes.
  std::ifstream in(directory_ + "/zupo.log", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
