// zupo --set-password [--delete] [PROFILE]: keeps the account's password
// (the desktop keyring, else scrambled in the profile) or forgets it.
#pragma once

#include <istream>
#include <ostream>
#include <string>

// Reads one line from `in` (without echo when standard input is a terminal)
// and saves it as the password dialog's "save" does, or with `remove` takes
// the saved password out of the keyring and the profile. Says where on
// `out` and returns 0; on failure writes its line (and a hint) to `err` and
// returns 1, as --check does.
int RunSetPasswordCommand(const char* profileArgument, bool remove, std::istream& in, std::ostream& out,
                          std::ostream& err);

// The same on the standard streams.
int RunSetPasswordCommand(const char* profileArgument, bool remove);

// One line from `in`, without echo (and after the prompt) on a terminal.
std::string ReadPasswordLine(std::istream& in);

// Saves the password for the account in Settings as --set-password does;
// 0, or 1 with the failure on `err`.
int KeepPassword(const std::string& password, std::ostream& out, std::ostream& err);
