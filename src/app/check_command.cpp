#include "app/check_command.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/check_hints.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/fast_check.h"
#include "mailcheck/header_cache_file.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/trace_log.h"
#include "platform/core/window/messages.h"
#include "platform/core/text/sjis_text.h"
#include "platform/core/window/window.h"
#include "platform/core/net/winsock.h"
#include "platform/headless/headless.h"
#include "resources/texts.h"
#include "settings/find_profile.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

namespace {

constexpr char kCheckWindowClass[] = "CheckCommandWindow";

LRESULT CheckWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DispatchCheckStep(window, message, wParam, lParam)) return 0;
  return DefWindowProc(window, message, wParam, lParam);
}

// Runs the chain from PM_CONNECT to FinishCheck on a window of its own.
void RunOneCheck(MailCheck* check) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = CheckWindowProc;
  windowClass.lpszClassName = kCheckWindowClass;
  RegisterClass(&windowClass);
  HWND window = CreateWindow(kCheckWindowClass, "ZUPO", WS_OVERLAPPED, 0, 0, ICON_WINDOW_WIDTH,
                             ICON_WINDOW_HEIGHT, nullptr, nullptr, nullptr, nullptr);
  PostMessage(window, PM_CONNECT, 0, reinterpret_cast<LPARAM>(check));
  bool started = false;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    DispatchMessage(&msg);
    started = started || msg.message == PM_CONNECT;
    if (started && check->state != STATE_CHECKING) break;
  }
  DestroyWindow(window);
  UnregisterClass(kCheckWindowClass, nullptr);
}

// A field of an output line: UTF-8, with line breaks and TABs as spaces so
// that header text cannot add lines or columns.
std::string Field(const std::optional<std::string>& text) {
  std::string bytes = text.value_or("");
  for (char& c : bytes) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return SjisToUtf8(bytes);
}

void WriteMailList(std::ostream& out) {
  if (!PendingEntries) return;
  for (const auto& entry : *PendingEntries) {
    if (!entry) continue;
    out << entry->index + 1 << '\t' << Field(entry->name) << '\t' << Field(entry->address) << '\t'
        << Field(entry->subject) << '\n';
  }
}

// The failure as one line: a server reply loses its line end.
std::string FailureLine(std::string failure) {
  while (!failure.empty() && (failure.back() == '\n' || failure.back() == '\r')) failure.pop_back();
  return Field(failure);
}

// The failure's line, and the hint under it when there is one.
void ReportFailure(std::ostream& err, const std::string& failure, const std::string& hint) {
  err << FailureLine(failure) << '\n';
  if (!hint.empty()) err << hint << '\n';
}

// A list that did not reach its reader is a failure, not an empty mailbox.
bool OutputWritten(std::ostream& out, std::ostream& err) {
  errno = 0;
  out.flush();
  if (out) return true;
  err << SjisToUtf8(texts::check::kOutputFailed) << ": " << std::strerror(errno ? errno : EIO) << '\n';
  return false;
}

// The saved password, else a non-empty ZUPO_PASSWORD.
PasswordSource FindPassword(std::string& password) {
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
  const std::string argument = profileArgument ? profileArgument : "";
  if (!FindProfile(argument.c_str())) {
    const auto& boxes = desktop.MessageBoxes();
    ReportFailure(err, boxes.empty() ? std::string() : boxes.back().text, NamedProfileHint(argument));
    return 1;
  }
  ReadSettings();
  std::string password;
  const PasswordSource passwordSource = FindPassword(password);
  if (const auto known = FailureBeforeConnecting(passwordSource)) {
    ReportFailure(err, known->line, known->hint);
    return 1;
  }
  WSADATA data;
  WSAStartup(MAKEWORD(1, 1), &data);
  SetSocketTimeout(NetworkTimeout);
  if (LogToFileFlag) OpenLog();

  ResetCheckGlobals();
  MailCheck& check = CheckRecord;
  check.host = Settings.HOST;
  check.user = Settings.USER;
  check.password = password;
  check.trigger = TRIGGER_POLL;
  // The fast check keeps what it learnt by message id from run to run.
  if (Settings.FastCheck) LoadHeaderCacheFile(CheckOwner(check));
  RunOneCheck(&check);
  if (check.succeeded && check.fast.resultsChanged) SaveHeaderCacheFile();

  int status = check.succeeded ? 0 : 1;
  if (status == 0) {
    WriteMailList(out);
    if (!OutputWritten(out, err)) status = 1;
  } else {
    ReportFailure(err, check.failure, FailedCheckHint(check, passwordSource));
  }
  if (const char* problem = LogProblem()) err << SjisToUtf8(problem) << '\n';

  PendingEntries.reset();
  LastCheckHeaders.reset();
  FreeMessageIdTables();
  if (LogToFileFlag) CloseLog();
  WSACleanup();
  return status;
}

int RunCheckCommand(const char* profileArgument) {
  return RunCheckCommand(profileArgument, std::cout, std::cerr);
}
