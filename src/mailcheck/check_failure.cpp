#include "mailcheck/check_failure.h"

#include <string>

#include "mailcheck/mail_check.h"
#include "mailcheck/trace_log.h"
#include "platform/core/window/messagebox.h"
#include "resources/texts.h"

void RecordFailure(MailCheck* check, int error, std::string_view failure) {
  check->error = error;
  if (check->failure.empty()) check->failure = failure;
}

void FailCheck(HWND window, MailCheck* check, int error, const char* message) {
  RecordFailure(check, error, message);
  if (check->trigger != TRIGGER_POLL) {
    MessageBox(window, message, texts::kCheckCaption, MB_OK | MB_ICONEXCLAMATION);
  }
}

void FailReceive(MailCheck* check, int error, std::string_view stepName) {
  std::string reason = "RECEIVE AFTER " + std::string(stepName);
  WriteLog(("ERR: " + reason + "\n").c_str());
  RecordFailure(check, error, reason);
}
