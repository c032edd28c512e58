// The password dialog (template CONNECT): asks for the POP3 password and
// may keep it: in the desktop keyring, or scrambled in the profile.
#pragma once

#include "platform/core/types.h"

// 1 after OK, having updated SavedPassword, SavePasswordFlag and [NetWork]
// SavePasswd and PASS (once the keyring answered); 0 when cancelled, having
// changed nothing.
int PasswordDialog(HWND owner);
