// Whole-file writing for the trace log.
#pragma once

#include "platform/core/store/file_search.h"  // HFILE_ERROR
#include "platform/core/types.h"

using HFILE = int;

// Creates or empties the file for writing, readable and writable by its owner
// only (attribute 1, read-only: readable only). HFILE_ERROR on failure, and
// for anything but a regular file: a symbolic link (dangling or not) is not
// followed, a FIFO or device is not opened for writing.
HFILE _lcreat(const char* name, int attribute);
// Bytes written, or (UINT)HFILE_ERROR on failure.
UINT _lwrite(HFILE file, const char* bytes, UINT count);
HFILE _lclose(HFILE file);  // 0, or HFILE_ERROR for a handle that is not open
