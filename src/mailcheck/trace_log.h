// The optional trace log "zupo.log": a raw transcript of the POP3 exchanges
// with a few markers, the PASS line masked.
#pragma once

#include "platform/core/store/files.h"

// The open log, 0 while none is open.
extern HFILE LogFile;

// Creates (or empties) "zupo.log" in the current directory, readable by its
// owner only; a link, FIFO or anything but a regular file of that name is
// refused (the log then stays closed). Start-up calls it when Log to File is on.
void OpenLog();
void CloseLog();

// Writes the text (up to its NUL) while Log to File is on; any text that
// begins with "PASS " is written as the masked line instead.
void WriteLog(const char* text);

// The first trouble of the log since OpenLog (it could not be created, or a
// write failed), as a text for the user; null while there was none. The
// checks go on either way.
const char* LogProblem();
