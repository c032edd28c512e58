// How a step records a failure of the check.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/types.h"

struct MailCheck;

// Sets the error and, unless the check is a poll, tells the user `message`
// in a message box. After a first failure of the check, nothing.
void FailCheck(HWND window, MailCheck* check, int error, const char* message);

// The same with a second line under the message, kept as the failure's
// detail.
void FailCheckWithDetail(HWND window, MailCheck* check, int error, const std::string& message,
                         const std::string& detail);

// Tells the user `message` in a message box unless it is empty or the check
// is a poll; records nothing.
void TellUser(HWND window, const MailCheck& check, const std::string& message);

// Sets the error and keeps the failure's text for the check's end, without
// telling the user; a first failure of the check stays.
void RecordFailure(MailCheck* check, int error, std::string_view failure);

// Logs "ERR: RECEIVE AFTER <step>" and records the failure.
void FailReceive(MailCheck* check, int error, std::string_view stepName);

// The replies no longer answer the commands they follow: logs "ERR: OUT OF
// STEP" and records a transaction failure, so that nothing the check read is
// kept. After a first failure of the check, nothing.
void FailOutOfStep(MailCheck* check);
