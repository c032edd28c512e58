/*
 * Runs a single mail check from the command line on a headless desktop. The profile and the
 * password source are settled first; then a hidden window carries the check's steps through an
 * ordinary message loop until the state leaves STATE_CHECKING. The result stays in the MailCheck,
 * from which either the list goes to the output stream or the failure and its hint to the error
 * stream. The exit status is 0 only when the check succeeded and the list was written.
 */
#include "app/check_command.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/check_hints.h"
#include "app/command_report.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/password_command.h"
#include "mailcheck/trace_log.h"
#include "platform/core/window/messages.h"
#include "platform/core/text/sjis_text.h"
#include "platform/core/window/window.h"
#include "platform/core/net/winsock.h"
#include "platform/headless/headless.h"
#include "resources/texts.h"
#include "settings/find_profile.h"
#include "settings/saved_password.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

namespace {

constexpr char kCheckWindowClass[] = "CheckCommandWindow";

LRESULT CheckWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DispatchCheckStep(window, message, wParam)) return 0;
  return DefWindowProc(window, message, wParam, lParam);
}

// Runs the chain from PM_CONNECT to FinishCheck on a window of its own.
void RunOneCheck(MailCheck* check) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = CheckWindowProc;
  windowClass.lpszClassName = kCheckWindowClass;
  RegisterClass(&windowClass);
  // The window is there to receive the step messages; CheckWindowProc passes each to
  // DispatchCheckStep first.
  HWND window = CreateWindow(kCheckWindowClass, "ZUPO", WS_OVERLAPPED, 0, 0, ICON_WINDOW_WIDTH,
                             ICON_WINDOW_HEIGHT, nullptr, nullptr, nullptr, nullptr);
  AttachCheck(window, check);
  StartCheck(window, TRIGGER_POLL);
  bool started = false;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    DispatchMessage(&msg);
    // The state counts only once PM_CONNECT has been dispatched. Without this flag, an earlier
    // message could end the loop before the check had begun.
    started = started || msg.message == PM_CONNECT;
    if (started && check->state != STATE_CHECKING) break;
  }
  // The check belongs to the caller and outlives the window it was attached to.
  DestroyWindow(window);
  UnregisterClass(kCheckWindowClass, nullptr);
}

void WriteMailList(const MailCheck& check, std::ostream& out) {
  if (!check.pendingEntries) return;
  for (const auto& entry : *check.pendingEntries) {
    // Entries may be null and are skipped. The number printed comes from the entry's own index,
    // which starts at 0, so index 4 is shown as 5 even after a gap.
    if (!entry) continue;
    out << entry->index + 1 << '\t' << OutputField(entry->name.value_or("")) << '\t'
        << OutputField(entry->address.value_or("")) << '\t' << OutputField(entry->subject.value_or("")) << '\n';
  }
}

// A list that did not reach its reader is a failure, not an empty mailbox.
bool OutputWritten(std::ostream& out, std::ostream& err) {
  // Cleared so that an error left by an earlier call is not blamed on the output. If the stream
  // has failed but errno is still 0, EIO supplies the reason.
  errno = 0;
  out.flush();
  if (out) return true;
  err << SjisToUtf8(texts::check::kOutputFailed) << ": " << std::strerror(errno ? errno : EIO) << '\n';
  return false;
}

// The password command, else the saved password, else a non-empty
// ZUPO_PASSWORD.
PasswordSource FindPassword(std::string& password) {
  // With a password command the string stays empty; only the source is reported.
  if (UsesPasswordCommand()) return PasswordSource::Command;
  if (SavedPassword[0]) {
    password = SavedPassword;
    return PasswordSource::Profile;
  }
  const char* fromEnvironment = std::getenv("ZUPO_PASSWORD");
  if (!fromEnvironment || !*fromEnvironment) return PasswordSource::None;
  password = fromEnvironment;
  return PasswordSource::Environment;
}

}  // namespace

int RunCheckCommand(const char* profileArgument, std::ostream& out, std::ostream& err) {
  HeadlessDesktop desktop(HeadlessDesktop::Clock::Real);
  desktop.Install();
  if (!OpenCommandProfile(desktop, profileArgument ? profileArgument : "", err)) return 1;
  LookUpSavedPassword();
  std::string password;
  const PasswordSource passwordSource = FindPassword(password);
  // Settled before WSAStartup, so this return has no sockets or log to close.
  if (const auto known = FailureBeforeConnecting(passwordSource)) {
    ReportFailure(err, known->line, known->hint);
    return 1;
  }
  WSADATA data;
  WSAStartup(MAKEWORD(1, 1), &data);
  SetSocketTimeout(NetworkTimeout);
  MailCheck check;
  if (LogToFileFlag) check.log.Open();
  check.host = Settings.HOST;
  check.user = Settings.USER;
  check.password = password;
  RunOneCheck(&check);

  int status = check.succeeded ? 0 : 1;
  if (status == 0) {
    WriteMailList(check, out);
    if (!OutputWritten(out, err)) status = 1;
  } else {
    ReportFailure(err, check.failure, FailedCheckHint(check, passwordSource));
  }
  // A log problem is told after either outcome and leaves the exit status as it is.
  if (const char* problem = check.log.Problem()) err << SjisToUtf8(problem) << '\n';

  check.log.Close();
  WSACleanup();
  return status;
}

int RunCheckCommand(const char* profileArgument) {
  return RunCheckCommand(profileArgument, std::cout, std::cerr);
}
