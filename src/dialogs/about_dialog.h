// The About dialog (template ABOUT): name and version beside the post-box
// animation.
#pragma once

#include "platform/core/types.h"

void AboutDialog(HWND owner);
