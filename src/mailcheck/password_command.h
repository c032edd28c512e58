// [Network] PasswordCommand: run at each check before it connects; the first
// line the command prints is the password (or token) of that check, in place
// of a typed or saved one and of $ZUPO_PASSWORD.
#pragma once

#include <memory>

#include "platform/core/shell/shell_command.h"
#include "platform/core/types.h"

struct MailCheck;

// A password command is set.
bool UsesPasswordCommand();

// Starts the command, limited by [Network] Timeout.
std::unique_ptr<ShellCommand> StartPasswordCommand();

// For an ended command: logs its line ("PASSWORD COMMAND -> exit 0", or
// "ERR: PASSWORD COMMAND -> ..." on failure, with its standard error), and
// either takes the password into the check (true) or fails the check with
// CHECKERR_PASSWORD_COMMAND and the status on the failure's second line.
bool TakeCommandPassword(HWND window, const ShellCommand& command, MailCheck* check);
