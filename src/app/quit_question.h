// Settings changed in the dialogs are not lost without a word on closing.
#pragma once

#include "platform/core/types.h"

// WM_CLOSE with this first parameter comes from a termination signal (a
// session logging out): the window closes without asking.
inline constexpr WPARAM kClosedBySignal = 1;

// When the settings differ from the profile, asks whether to save them
// (はい/いいえ); はい saves as the save-settings command does. False when the
// window is to stay: the save failed, which the user is then told.
bool MayCloseNotifier(HWND window);
