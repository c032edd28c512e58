// zupo: one check with --check, the usage or the version; otherwise the
// notifier, which is the program zupo-notifier beside this one. Only that
// program loads the screen's libraries, so the command-line modes start fast.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/check_command.h"
#include "resources/texts.h"

namespace {

std::string NotifierProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path() / "zupo-notifier").string();
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine parsed = ParseCommandLine(argc, argv);
  switch (parsed.mode) {
    case RunMode::Help:
      std::fputs(texts::notifier::kUsage, stdout);
      return 0;
    case RunMode::Version:
      std::printf("%s\n", texts::kVersionStamp);
      return 0;
    case RunMode::Check:
      return RunCheckCommand(parsed.profile.c_str());
    case RunMode::Notifier:
      break;
  }
  const std::string notifier = NotifierProgram();
  execv(notifier.c_str(), argv);
  std::fprintf(stderr, texts::notifier::kNotifierMissing, notifier.c_str());
  return 1;
}
