// Signals to the notifier: SIGINT, SIGTERM and SIGHUP close its window, so that the
// program ends through its normal shutdown; kBringToFrontSignal, from a
// second run on the same profile, brings its icon to the front.
#pragma once

#include "platform/core/types.h"

// From now on a signal wakes the message loop, which then posts WM_CLOSE
// with kClosedBySignal to `window` (nothing is asked), or raises it.
void WatchNotifierSignals(HWND window);
// Gives the signals back their default action.
void StopWatchingNotifierSignals();
