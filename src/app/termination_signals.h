// SIGINT and SIGTERM close the notifier window, so that the program ends
// through its normal shutdown.
#pragma once

#include "platform/core/types.h"

// From now on a termination signal wakes the message loop, which then posts
// WM_CLOSE to `window` with kClosedBySignal: nothing is asked.
void CloseOnTerminationSignals(HWND window);
// Gives the signals back their default action.
void StopWatchingTerminationSignals();
