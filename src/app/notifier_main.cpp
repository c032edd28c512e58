// zupo-notifier: the notifier on the desktop, started by zupo with its
// command line.
#include <cstdio>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/qt/qt_backend.h"
#include "resources/texts.h"

namespace {

const char* NoScreenText(MissingScreen missing) {
  switch (missing) {
    case MissingScreen::WaylandOnly: return texts::notifier::kNoXwayland;
    case MissingScreen::Unreachable: return texts::notifier::kDisplayRefused;
    default: return texts::notifier::kNoDisplay;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!InstallQtBackend(argc, argv)) {
    // Also where nobody reads standard error (an autostart): on the desktop.
    const char* why = NoScreenText(WhyNoScreen());
    std::fputs(why, stderr);
    SayWithoutScreen(why);
    return 1;
  }
  // Qt has taken its own options out of argv; the rest names the profile.
  const CommandLine profile = ParseCommandLine(argc, argv);
  return RunProgram(profile.profile.c_str());
}
