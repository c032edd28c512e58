/*
 * Runs the password command without a window: it opens the profile on a headless desktop, insists
 * on an account, then either forgets the saved password or reads one line and stores it. The
 * keyring is tried first, and its status goes along to the profile record and picks the message
 * printed. Failures share one helper that reports on the error stream and yields exit code 1.
 */
#include "app/set_password_command.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "app/command_report.h"
#include "platform/core/text/sjis_text.h"
#include "platform/headless/headless.h"
#include "resources/texts.h"
#include "settings/password_scrambler.h"
#include "settings/saved_password.h"
#include "settings/settings_record.h"

namespace {

namespace t = texts::check;

// Standard input without echo while the line is typed on a terminal.
class NoEcho {
 public:
  // With input from a pipe or file nothing is changed and no prompt is written, so scripts see
  // neither.
  NoEcho() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // TCSAFLUSH drops what was typed before the prompt, which would otherwise be read as the start
    // of the password.
    active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    std::cerr << SjisToUtf8(t::kPasswordPrompt) << std::flush;
  }
  ~NoEcho() {
    if (!active_) return;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    // The Enter key was not echoed either, so the cursor is still on the prompt's line.
    std::cerr << '\n';
  }
  NoEcho(const NoEcho&) = delete;
  NoEcho& operator=(const NoEcho&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

int Fail(std::ostream& err, const std::string& failure, const std::string& hint = {}) {
  ReportFailure(err, failure, hint);
  return 1;
}

int Forget(std::ostream& out, std::ostream& err) {
  // The keyring's answer does not affect the result, which rests on the profile write alone.
  StartSavedPasswordDelete()->Answer();
  if (!RecordForgottenPassword()) return Fail(err, t::kProfileNotWritten, ProfilePath);
  out << Formatted(t::kSavedPasswordDeleted, ProfilePath) << '\n';
  return 0;
}

}  // namespace

std::string ReadPasswordLine(std::istream& in) {
  const NoEcho quiet;
  std::string line;
  std::getline(in, line);
  // getline leaves the carriage return of a CRLF line, which would become part of the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

int KeepPassword(const std::string& password, std::ostream& out, std::ostream& err) {
  if (password.empty()) return Fail(err, t::kNoPasswordGiven);
  const KeyringStatus stored = StartSavedPasswordStore(password.c_str())->Answer();
  // The length limit counts only when the profile has to hold the scrambled password; one the
  // keyring has taken may be longer.
  if (stored != KeyringStatus::Done && password.size() > std::size_t(kMaxScrambledPasswordLength)) {
    char tooLong[256];
    std::snprintf(tooLong, sizeof tooLong, t::kPasswordTooLong, kMaxScrambledPasswordLength);
    return Fail(err, tooLong);
  }
  if (!RecordSavedPassword(password.c_str(), stored)) return Fail(err, t::kProfileNotWritten, ProfilePath);
  if (stored == KeyringStatus::Done) {
    out << Formatted(t::kSavedInKeyring, SjisToUtf8(KeyringLabel(SavedPasswordEntry()))) << '\n';
  } else {
    out << Formatted(t::kSavedInProfile, ProfilePath) << '\n';
  }
  return 0;
}

int RunSetPasswordCommand(const char* profileArgument, bool remove, std::istream& in, std::ostream& out,
                          std::ostream& err) {
  HeadlessDesktop desktop(HeadlessDesktop::Clock::Real);
  desktop.Install();
  if (!OpenCommandProfile(desktop, profileArgument ? profileArgument : "", err)) return 1;
  // A password is kept for a host and user, so both must be set before a line is read or anything
  // is removed.
  if (Settings.HOST[0] == '\0' || Settings.USER[0] == '\0') {
    return Fail(err, t::kNoAccount, Formatted(t::kHintNoAccount, ProfilePath));
  }
  return remove ? Forget(out, err) : KeepPassword(ReadPasswordLine(in), out, err);
}

int RunSetPasswordCommand(const char* profileArgument, bool remove) {
  return RunSetPasswordCommand(profileArgument, remove, std::cin, std::cout, std::cerr);
}
