// Putting the settings into effect: icon sets, animation timers, the list's
// bars and font, top-most state, caption and icon.
#pragma once

#include "platform/core/types.h"

void ApplySettings(HWND window);

// Timers 2 and 3: the next frame of the running animation.
void StepArriveAnimation(HWND window);
void StepEmptyAnimation(HWND window);
// Whether the animation steps in the present state: its Animation is on,
// the last check succeeded, and the mailbox holds mail (arrival) or none
// (empty).
BOOL ArriveAnimationSteps(HWND notifier);
BOOL EmptyAnimationSteps(HWND notifier);
