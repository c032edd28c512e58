#include "mailcheck/trace_log.h"

#include "platform/core/text/byte_strings.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

HFILE LogFile = 0;

namespace {
constexpr char kLogName[] = "zupo.log";
constexpr char kPassPrefix[] = "PASS ";

const char* problem = nullptr;

void NoteProblem(const char* text) {
  if (!problem) problem = text;
}
}  // namespace

void OpenLog() {
  problem = nullptr;
  LogFile = _lcreat(kLogName, 0);
  if (LogFile == HFILE_ERROR) NoteProblem(texts::kLogNotCreated);
}

void CloseLog() {
  _lclose(LogFile);
  LogFile = 0;
}

void WriteLog(const char* text) {
  if (!LogToFileFlag) return;
  std::string_view bytes(text);
  if (bytes.starts_with(kPassPrefix)) bytes = texts::kMaskedPassLine;
  if (LogFile == HFILE_ERROR) return;  // noted when it was opened
  if (_lwrite(LogFile, bytes.data(), UINT(bytes.size())) != bytes.size()) NoteProblem(texts::kLogNotWritten);
}

const char* LogProblem() { return problem; }
