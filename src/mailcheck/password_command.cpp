/*
 * Runs the configured shell command and turns its end into the check's password or a failed check.
 * StartPasswordCommand launches it under a time limit; once it has ended, TakeCommandPassword cuts
 * out the first output line, has Judge word the outcome, logs it and then stores the password or
 * fails the check. The log gets the status and standard error but no standard output, which may
 * hold the password.
 */
#include "mailcheck/password_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "mailcheck/check_failure.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/trace_log.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

// Standard error is kept on the log line up to this many bytes.
constexpr std::size_t kLoggedErrorBytes = 200;

// A timeout of 0 or less becomes 1 second; the limit and the timeout message both use this value,
// so they agree.
int LimitSeconds() { return std::max<int>(1, NetworkTimeout); }

// The first line of the output, without its line end.
std::string FirstLine(const std::string& output) {
  // Without a newline, find gives npos and substr takes the whole output.
  std::string line = output.substr(0, output.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Standard error as one line of the log: control characters as blanks.
std::string ErrorsOnOneLine(std::string errors) {
  if (errors.size() > kLoggedErrorBytes) errors.resize(kLoggedErrorBytes);
  for (char& c : errors) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  const auto end = errors.find_last_not_of(' ');
  // Trimmed after the cut, so blanks at the new end go too; text of blanks alone becomes empty and
  // the caller leaves out the stderr part.
  errors.erase(end == std::string::npos ? 0 : end + 1);
  return errors;
}

// What became of the command: for the log, and for the user.
struct Outcome {
  std::string logged;
  std::string told;
};

Outcome Formatted(const char* logFormat, const char* userFormat, int value) {
  char logged[64];
  char told[128];
  std::snprintf(logged, sizeof logged, logFormat, value);
  std::snprintf(told, sizeof told, userFormat, value);
  return {logged, told};
}

// The first match wins, so a command that timed out is reported as that even if a signal ended it.
Outcome Judge(const ShellCommand& command, bool printedNothing) {
  if (!command.Started()) return {"not started", texts::kCommandNotStarted};
  if (command.TimedOut()) return Formatted("timed out after %d s", texts::kCommandTimedOut, LimitSeconds());
  if (command.TermSignal() != 0) return Formatted("signal %d", texts::kCommandSignalled, command.TermSignal());
  Outcome exited = Formatted("exit %d", texts::kCommandExitStatus, command.ExitStatus());
  if (command.ExitStatus() == 0 && printedNothing) return {"exit 0, no output", texts::kCommandNoOutput};
  return exited;
}

}  // namespace

bool UsesPasswordCommand() { return Settings.PasswordCommand[0] != '\0'; }

std::unique_ptr<ShellCommand> StartPasswordCommand() {
  return std::make_unique<ShellCommand>(Settings.PasswordCommand, std::chrono::seconds(LimitSeconds()));
}

bool TakeCommandPassword(HWND window, const ShellCommand& command, MailCheck* check) {
  const std::string password = FirstLine(command.Output());
  // An empty first line fails the check even after exit 0.
  const bool succeeded = command.Started() && !command.TimedOut() && command.TermSignal() == 0 &&
                         command.ExitStatus() == 0 && !password.empty();
  const Outcome outcome = Judge(command, password.empty());
  std::string line = std::string(succeeded ? "" : "ERR: ") + "PASSWORD COMMAND -> " + outcome.logged;
  const std::string errors = ErrorsOnOneLine(command.Errors());
  if (!errors.empty()) line += " (stderr: " + errors + ")";
  check->log.Write((line + (succeeded ? "\n\n" : "\n")).c_str());
  if (!succeeded) {
    FailCheckWithDetail(window, check, CHECKERR_PASSWORD_COMMAND, texts::kPasswordCommandFailed, outcome.told);
    return false;
  }
  check->password = password;
  return true;
}
