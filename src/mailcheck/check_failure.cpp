#include "mailcheck/check_failure.h"

#include <string>

#include "mailcheck/mail_check.h"
#include "mailcheck/trace_log.h"
#include "platform/core/window/messagebox.h"
#include "resources/texts.h"

// The first failure of a check is the one the user is told of: what follows
// from it (a QUIT the server no longer answers) keeps its error and adds no
// message box.
void RecordFailure(MailCheck* check, int error, std::string_view failure) {
  if (check->error != CHECKERR_NONE) return;
  check->error = error;
  check->failure = failure;
}

void TellUser(HWND window, const MailCheck& check, const std::string& message) {
  if (!message.empty() && check.trigger != TRIGGER_POLL) {
    MessageBox(window, message.c_str(), texts::kCheckCaption, MB_OK | MB_ICONEXCLAMATION);
  }
}

void FailCheck(HWND window, MailCheck* check, int error, const char* message) {
  if (check->error != CHECKERR_NONE) return;
  RecordFailure(check, error, message);
  TellUser(window, *check, message);
}

void FailOutOfStep(MailCheck* check) {
  if (check->error != CHECKERR_NONE) return;
  check->log.Write("ERR: OUT OF STEP\n");
  RecordFailure(check, CHECKERR_TRANSACTION, "OUT OF STEP");
}

void FailCheckWithDetail(HWND window, MailCheck* check, int error, const std::string& message,
                         const std::string& detail) {
  if (check->error != CHECKERR_NONE) return;
  check->failureDetail = detail;
  FailCheck(window, check, error, (message + "\n" + detail).c_str());
  check->failure = message;
}

void FailReceive(MailCheck* check, int error, std::string_view stepName) {
  std::string reason = "RECEIVE AFTER " + std::string(stepName);
  check->log.Write(("ERR: " + reason + "\n").c_str());
  RecordFailure(check, error, reason);
}
