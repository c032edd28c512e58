// Timers per window and id, delivered as WM_TIMER through the queue on the
// backend's clock (virtual in the headless backend).
#pragma once

#include "platform/core/types.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// A period shorter than a screen frame counts as one frame: faster animation
// cannot be seen, and would only cost the processor.
inline constexpr UINT kShortestTimerPeriod = 15;

// Starts (or restarts) timer `id` of the window with a period of `elapse` ms
// (at least kShortestTimerPeriod). With a null window a fresh id is chosen.
// Returns the id, 0 on failure. Expiries do not pile up: a timer late by
// several periods fires once.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

// Gives the timer a gate: while gate(window) answers FALSE the timer has nothing to
// do, so it neither fires nor wakes the loop; once it answers TRUE again the
// timer fires on its old beat, as if it had run all along. The gate is asked
// each time the loop looks at the timers. FALSE for an unknown timer.
BOOL SetTimerGate(HWND window, UINT_PTR id, BOOL (*gate)(HWND));
