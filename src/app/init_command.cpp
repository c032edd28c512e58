/*
 * Creates a new profile from the command line or from answers typed at a terminal. The run first
 * settles the profile's name and refuses an existing file, then fills a settings record, checks
 * the account, and only then saves. A password is read last, once the profile has been written.
 * Each failure goes through one helper that reports it and gives exit code 1.
 */
#include "app/init_command.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/command_report.h"
#include "app/set_password_command.h"
#include "platform/core/store/file_search.h"
#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/text/sjis_text.h"
#include "platform/headless/headless.h"
#include "resources/texts.h"
#include "settings/find_profile.h"
#include "settings/saved_password.h"
#include "settings/settings_io.h"

namespace {

namespace t = texts::check;

constexpr unsigned kPlainPort = 110;
constexpr unsigned kTlsPort = 995;

int Fail(std::ostream& err, const std::string& failure, const std::string& hint) {
  ReportFailure(err, failure, hint);
  return 1;
}

// The answer to one question, blanks around it dropped; `fallback` for none.
std::string Ask(std::istream& in, const std::string& prompt, const std::string& fallback = {}) {
  // Prompts go to standard error, which keeps them out of the result written to `out`.
  std::cerr << prompt << std::flush;
  std::string line;
  std::getline(in, line);
  // An empty or blank line, or the end of input, leaves nothing to find and gives the fallback.
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return fallback;
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

std::string PortPrompt(unsigned port) {
  char prompt[128];
  // The converted text is itself the format that takes the port; the temporary string lives until
  // snprintf returns.
  std::snprintf(prompt, sizeof prompt, SjisToUtf8(t::kInitPortPrompt).c_str(), port);
  return prompt;
}

std::string ShownPath() {
  const std::string path = ProfilePath;
  // A bare name such as "a.ini" is shown with the profile directory in front; a name with a slash
  // is shown as it is.
  return path.find('/') == std::string::npos ? ProfileDirectory() + "/" + path : path;
}

}  // namespace

int RunInitCommand(const std::string& profile, std::string host, std::string user, bool ask, std::istream& in,
                   std::ostream& out, std::ostream& err) {
  HeadlessDesktop desktop(HeadlessDesktop::Clock::Real);
  desktop.Install();
  FindProfile(profile.c_str());  // names the store's folder and the default profile
  // ProfilePath is read here for the default name, so FindProfile has to run first.
  const std::string name = profile.empty() ? std::string(ProfilePath) : profile;
  OFSTRUCT found;
  if (OpenFile(name.c_str(), &found, OF_EXIST) != HFILE_ERROR) {
    return Fail(err, t::kProfileExists, Formatted(t::kHintProfileExists, found.szPathName));
  }
  lstrcpyn(ProfilePath, name.c_str(), sizeof ProfilePath);
  SettingsRecord record = ReadSettingsRecord();
  // With only one of host and user given nothing is asked, and the run ends in a failure below.
  const bool asking = host.empty() && user.empty() && ask;
  bool savePassword = false;
  if (asking) {
    host = Ask(in, SjisToUtf8(t::kInitHostPrompt));
    const std::string security = Ask(in, SjisToUtf8(t::kInitSecurityPrompt), "0");
    record.Security = security == "2" ? SECURITY_TLS : security == "1" ? SECURITY_STLS : SECURITY_NONE;
    // The default port follows the security answer just given, so security has to be asked first.
    const unsigned fallback = record.Security == SECURITY_TLS ? kTlsPort : kPlainPort;
    const unsigned long port = std::strtoul(Ask(in, PortPrompt(fallback), std::to_string(fallback)).c_str(), nullptr, 10);
    // Text that is no number parses as 0 and, like 70000, is out of range: after security "2" both
    // give 995.
    record.Port = static_cast<std::uint16_t>(port > 0 && port <= 65535 ? port : fallback);
    user = Ask(in, SjisToUtf8(t::kInitUserPrompt));
    const std::string save = Ask(in, SjisToUtf8(t::kInitSavePrompt));
    savePassword = save == "y" || save == "Y";
  }
  // A line break would cut the key's line in two; nothing is written then.
  if ((host + user).find_first_of("\r\n") != std::string::npos) {
    return Fail(err, t::kInitLineBreak, SjisToUtf8(t::kHintInitLineBreak));
  }
  // The record holds Shift_JIS while the terminal gives UTF-8; a failed conversion is refused just
  // like a missing name.
  const auto sjisHost = Utf8ToSjis(host);
  const auto sjisUser = Utf8ToSjis(user);
  if (host.empty() || user.empty() || !sjisHost || !sjisUser) {
    return Fail(err, t::kInitNeedsAccount, SjisToUtf8(t::kHintInitUsage));
  }
  lstrcpyn(record.HOST, sjisHost->c_str(), sizeof record.HOST);
  lstrcpyn(record.USER, sjisUser->c_str(), sizeof record.USER);
  Settings = record;
  if (!SaveSettings(record) || !RecordNoSavedPassword()) return Fail(err, t::kProfileNotWritten, ShownPath());
  StampVersion();
  out << Formatted(t::kProfileCreated, ShownPath()) << '\n';
  // With a password to save, the exit code is that of KeepPassword.
  return savePassword ? KeepPassword(ReadPasswordLine(in), out, err) : 0;
}

int RunInitCommand(const std::string& profile, const std::string& host, const std::string& user) {
  return RunInitCommand(profile, host, user, isatty(STDIN_FILENO) != 0, std::cin, std::cout, std::cerr);
}
