// Watching work that runs beside the program (a keyring call, a command)
// from the window's queue: a timer asks until the work says it is done.
#pragma once

#include <functional>

#include "platform/core/types.h"

// Calls `poll` every `period` ms on timer `id` of the window until it
// returns true; then the timer ends. A new watch on the same window and id
// replaces the old one.
void PollUntilDone(HWND window, UINT_PTR id, UINT period, std::function<bool()> poll);
