// The program's built-in icons: APP_ICON and the post-box frames.
#pragma once

// Registers every icon with the window-system layer; start-up calls it
// before any window or dialog loads one.
void RegisterProgramIcons();
