// The second line of a failed zupo --check: what the user can do about it,
// naming the profile, host, port or certificate concerned. UTF-8; empty
// when there is nothing to add.
#pragma once

#include <string>

struct MailCheck;

// A profile named on the command line was not found.
std::string NamedProfileHint(const std::string& profileArgument);

// A finished, failed check with the settings read; `passwordSaved` says
// whether the profile held the password.
std::string FailedCheckHint(const MailCheck& check, bool passwordSaved);
