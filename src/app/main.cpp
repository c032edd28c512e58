// zupo: one check with --check, the saved password with --set-password, a
// new profile with --init,
// the usage or the version; otherwise the
// notifier, which is the program zupo-notifier (see notifier_location.h).
// Only that program loads the screen's libraries, so the command-line modes
// start fast.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/check_command.h"
#include "app/command_line.h"
#include "app/init_command.h"
#include "app/set_password_command.h"
#include "app/notifier_location.h"
#include "resources/texts.h"

namespace {

std::string SelfPath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

// The notifier gets the profile as one word after "--", so a name that
// begins with "-" stays a name there too. argv[0] stays as it came: the
// screen names the window's class after it.
int StartNotifier(const char* programName, const std::string& profile) {
  const std::vector<std::string> candidates = NotifierCandidates(SelfPath());
  const auto notifier = FindNotifier(candidates);
  if (!notifier) {
    std::fputs(texts::notifier::kNotifierNotFound, stderr);
    for (const std::string& candidate : candidates) std::fprintf(stderr, "  %s\n", candidate.c_str());
    return 1;
  }
  std::vector<const char*> words = {programName};
  if (!profile.empty()) words.insert(words.end(), {"--", profile.c_str()});
  words.push_back(nullptr);
  execv(notifier->c_str(), const_cast<char* const*>(words.data()));
  std::fprintf(stderr, texts::notifier::kNotifierNotStarted, notifier->c_str(), std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine parsed = ParseCommandLine(argc, argv);
  switch (parsed.mode) {
    case RunMode::Help:
      std::fputs(texts::notifier::kUsage, stdout);
      return 0;
    case RunMode::Version:
      std::printf("zupo %s\n", ZUPO_VERSION);
      return 0;
    case RunMode::BadOption:
      std::fprintf(stderr, texts::notifier::kUnknownOption, parsed.badOption.c_str());
      std::fputs(texts::notifier::kUsage, stderr);
      return 2;
    case RunMode::Check:
      return RunCheckCommand(parsed.profile.c_str());
    case RunMode::SetPassword:
      return RunSetPasswordCommand(parsed.profile.c_str(), parsed.deletePassword);
    case RunMode::Init:
      return RunInitCommand(parsed.profile, parsed.host, parsed.user);
    case RunMode::Notifier:
      break;
  }
  return StartNotifier(argc > 0 ? argv[0] : "zupo", parsed.profile);
}
