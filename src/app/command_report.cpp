/*
 * Shared reporting and profile opening for the command-line modes. Outside text passes through
 * OutputField, which keeps each failure on one line.
 */
#include "app/command_report.h"

#include "app/check_hints.h"
#include "platform/core/text/sjis_text.h"
#include "platform/headless/headless.h"
#include "settings/find_profile.h"
#include "settings/settings_io.h"

std::string OutputField(const std::string& sjis) {
  std::string bytes = sjis;
  for (char& c : bytes) {
    // The cast matters where char is signed: Shift-JIS lead bytes would be negative and turn into
    // blanks.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return SjisToUtf8(bytes);
}

void ReportFailure(std::ostream& err, const std::string& failure, const std::string& hint) {
  // Line ends go first, as OutputField would turn them into trailing blanks.
  std::string line = failure;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  err << OutputField(line) << '\n';
  if (!hint.empty()) err << hint << '\n';
}

bool OpenCommandProfile(HeadlessDesktop& desktop, const std::string& argument, std::ostream& err) {
  if (!FindProfile(argument.c_str())) {
    // The headless desktop keeps the message boxes shown, so the last one supplies the failure's
    // text.
    const auto& boxes = desktop.MessageBoxes();
    ReportFailure(err, boxes.empty() ? std::string() : boxes.back().text, NamedProfileHint(argument));
    return false;
  }
  ReadSettings();
  return true;
}

std::string Formatted(const char* sjisTemplate, const std::string& utf8) {
  std::string text = SjisToUtf8(sjisTemplate);
  const auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, utf8);
  return text;
}
