// Run-time libraries. A name is searched only in the system's library
// directories, never in the current directory; a name without a real shared
// object gives an error value below 32 (on Linux the 3-D control library
// simply does not exist).
#pragma once

#include "platform/core/types.h"

using FARPROC = void (*)();

constexpr std::uintptr_t LIBRARY_ERROR_FILE_NOT_FOUND = 2;

HINSTANCE LoadLibrary(const char* name);  // test the result with LibraryLoaded
bool LibraryLoaded(HINSTANCE module);     // a handle of 32 or above
FARPROC GetProcAddress(HINSTANCE module, const char* name);  // null when missing
void FreeLibrary(HINSTANCE module);
