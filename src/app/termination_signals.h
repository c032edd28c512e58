// SIGINT and SIGTERM close the notifier window, so that the program ends
// through its normal shutdown.
#pragma once

#include "platform/core/types.h"

// From now on a termination signal posts WM_CLOSE to `window`. The layer
// waits in its backend, which the signal does not wake, so the waits are
// watched in slices of kSignalWatchSlice ms.
void CloseOnTerminationSignals(HWND window);
// Gives the signals back their default action and the backend its own waits.
void StopWatchingTerminationSignals();

constexpr int kSignalWatchSlice = 250;
