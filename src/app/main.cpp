// zupo: the mail-arrival notifier on the desktop, or one check with --check.
#include <cstdio>

#include "app/command_line.h"
#include "app/program.h"
#include "mailcheck/check_command.h"
#include "platform/qt/qt_backend.h"
#include "resources/texts.h"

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
  if (!InstallQtBackend(argc, argv)) {
    std::fputs(texts::notifier::kNoDisplay, stderr);
    return 1;
  }
  // Qt has taken its own options out of argv; the rest names the profile.
  const CommandLine profile = ParseCommandLine(argc, argv);
  return RunProgram(profile.profile.c_str());
}
