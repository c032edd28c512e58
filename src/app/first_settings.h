// The first run: without a server or login name nothing can be checked, so
// the general settings dialog comes before anything else.
#pragma once

#include "platform/core/types.h"

// While [Network] HOST or USER is empty, shows the general settings dialog
// until it is accepted and writes what was accepted to the profile. From the
// second cancel in a row on, the user is asked whether to quit; a yes
// destroys `window`.
void InsistOnFirstSettings(HWND window);
