// How a step records a failure of the check.
#pragma once

#include <string_view>

#include "platform/core/types.h"

struct MailCheck;

// Sets the error and, unless the check is a poll, tells the user `message`
// in a message box.
void FailCheck(HWND window, MailCheck* check, int error, const char* message);

// Sets the error and keeps the failure's text for the check's end, without
// telling the user.
void RecordFailure(MailCheck* check, int error, std::string_view failure);

// Sets the error after a failed receive and logs "ERR: RECEIVE AFTER <step>".
void FailReceive(MailCheck* check, int error, std::string_view stepName);
