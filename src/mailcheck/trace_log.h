// The optional trace log "zupo.log": a raw transcript of the POP3 exchanges
// with a few markers, the PASS line masked.
#pragma once

#include "platform/core/store/files.h"

// The open log, 0 while none is open.
extern HFILE LogFile;

// Creates (or empties) "zupo.log" in the current directory, readable by its
// owner only. Start-up calls it when Log to File is on.
void OpenLog();
void CloseLog();

// Writes the text (up to its NUL) while Log to File is on; any text that
// begins with "PASS " is written as the masked line instead.
void WriteLog(const char* text);
