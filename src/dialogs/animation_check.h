// The animation settings check shared by the arrival and empty-mailbox dialogs.
#pragma once

#include "platform/core/types.h"

// The warning for an invalid combination, or null when it is valid. Only the
// first failing test is reported: the speed before the file name.
const char* AnimationWarning(WORD animation, WORD speed, const char* iconFile);
