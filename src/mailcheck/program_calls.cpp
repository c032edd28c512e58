/*
 * Holds one program-wide table of calls that starts with do-nothing functions, so Program() has no
 * null pointer to call before an install.
 */
#include "mailcheck/program_calls.h"

namespace {

constexpr ProgramCalls kWithoutProgram = {
    .askPassword = [](HWND) { return 0; },
    .placeList = [](MailCheck*) {},
    .expandCaption = [](const MailCheck*, char* caption) { caption[0] = '\0'; },
    .showStateIcon = [](HWND, const MailCheck*) {},
};

// References from Program() see later installs.
ProgramCalls installed = kWithoutProgram;

}  // namespace

void InstallProgramCalls(const ProgramCalls& calls) { installed = calls; }

void RemoveProgramCalls() { installed = kWithoutProgram; }

const ProgramCalls& Program() { return installed; }
