// What the user is told after the program wrote settings to the profile.
#pragma once

#include "platform/core/types.h"

// The confirmation of a save (`savedFormat`, no icon) or, when a write
// failed, the plain statement that it did not happen (`failedFormat`, with
// the exclamation icon); each a wsprintf format of the profile path. A null
// `savedFormat` confirms nothing.
void ReportSave(HWND window, bool saved, const char* savedFormat, const char* failedFormat);
