// zupo-notifier: the notifier on the desktop, started by zupo with its
// command line.
#include <cstdio>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/qt/qt_backend.h"
#include "resources/texts.h"

int main(int argc, char** argv) {
  if (!InstallQtBackend(argc, argv)) {
    std::fputs(texts::notifier::kNoDisplay, stderr);
    return 1;
  }
  // Qt has taken its own options out of argv; the rest names the profile.
  const CommandLine profile = ParseCommandLine(argc, argv);
  return RunProgram(profile.profile.c_str());
}
