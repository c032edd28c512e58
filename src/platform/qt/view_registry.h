// The views of the layer's windows, by handle.
#pragma once

#include "platform/core/types.h"

class WindowView;

// Null when the window has no view.
WindowView* ViewOf(HWND window);
