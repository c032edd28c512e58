// The optional 3-D control library. No such library exists on Linux, so the
// search fails and the program runs with its plain controls.
#pragma once

#include <cstdint>

#include "platform/core/types.h"

extern std::uint16_t Ctl3dAvailable;   // 1 until the library is found missing or unusable
extern std::uint16_t Ctl3dRegistered;  // 1 once the library accepted the program
extern HINSTANCE Ctl3dModule;

// Finds, loads and registers the library; false when it is missing or incomplete.
bool StartCtl3d(HINSTANCE instance);
// Unregisters and frees the library when it was registered.
void StopCtl3d(HINSTANCE instance);
