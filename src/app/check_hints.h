// The second line of a failed zupo --check: what the user can do about it,
// naming the profile, host, port or certificate concerned. UTF-8; empty
// when there is nothing to add.
#pragma once

#include <string>

struct MailCheck;

// A profile named on the command line was not found.
std::string NamedProfileHint(const std::string& profileArgument);

// The failure as told on the first line: a failure that carries its own
// second line (the password command's status) gives its first one.
std::string FailureHeadline(const MailCheck& check);

// A finished, failed check with the settings read; `passwordSaved` says
// whether the profile held the password.
std::string FailedCheckHint(const MailCheck& check, bool passwordSaved);
