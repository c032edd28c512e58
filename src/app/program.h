// The program's run on an installed backend: start-up, the message loop and
// shutdown.
#pragma once

// `commandLine` names the profile (empty or null: the default search).
// Returns the exit code.
int RunProgram(const char* commandLine);
