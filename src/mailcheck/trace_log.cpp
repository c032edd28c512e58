#include "mailcheck/trace_log.h"

#include "platform/core/text/byte_strings.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

HFILE LogFile = 0;

namespace {
constexpr char kLogName[] = "zupo.log";
constexpr char kPassPrefix[] = "PASS ";
}  // namespace

void OpenLog() { LogFile = _lcreat(kLogName, 0); }

void CloseLog() {
  _lclose(LogFile);
  LogFile = 0;
}

void WriteLog(const char* text) {
  if (!LogToFileFlag) return;
  std::string_view bytes(text);
  if (bytes.starts_with(kPassPrefix)) bytes = texts::kMaskedPassLine;
  _lwrite(LogFile, bytes.data(), UINT(bytes.size()));
}
