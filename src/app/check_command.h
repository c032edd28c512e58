// zupo --check [PROFILE]: one check through the step chain, without a
// screen, for scripts and status bars.
#pragma once

#include <ostream>

// Runs one polling check with the settings of the profile (found as the
// normal command line finds it; null or empty for the normal search) and the
// saved password, else $ZUPO_PASSWORD. On success writes one UTF-8 line per
// message to `out` ("number TAB name TAB address TAB subject") and returns 0;
// on failure writes the failure's message to `err`, with what to do about it
// on a second line where there is something to say, and returns 1. A list
// that cannot be written is a failure too.
int RunCheckCommand(const char* profileArgument, std::ostream& out, std::ostream& err);

// The same on standard output and standard error.
int RunCheckCommand(const char* profileArgument);
