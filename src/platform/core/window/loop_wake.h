// Waking the message loop from a signal handler: the wait in the backend
// returns, and the wake handler runs on the program thread before the loop
// looks at its queue again.
#pragma once

#include <cstdint>

// The function run after a wake (null: none). Program thread only.
void SetWakeHandler(void (*handler)());

// Async-signal-safe: marks a wake and asks the backend to end its wait. A
// wake that comes while the loop is not waiting is seen at its next wait.
void WakeMessageLoop();

// For the layer's loops: waits for input (and the watched descriptors) until
// `deadline` unless a wake is pending, then runs the watches that are due
// and the wake handler for a wake that came.
void WaitForInputOrWake(std::int64_t deadline);
// Runs the wake handler for a wake that came, without waiting.
void RunPendingWake();
