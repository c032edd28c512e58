// The second line of a failed zupo --check: what the user can do about it,
// naming the profile, host, port or certificate concerned. UTF-8; empty
// when there is nothing to add.
#pragma once

#include <optional>
#include <string>

struct MailCheck;

// Where the password of a zupo --check comes from.
enum class PasswordSource { None, Profile, Environment, Command };

// A failure known before connecting: its line in Shift-JIS, like a check's
// failure, and the UTF-8 hint under it.
struct KnownFailure {
  std::string line;
  std::string hint;
};

// A profile named on the command line was not found.
std::string NamedProfileHint(const std::string& profileArgument);

// With the settings read and a server named: an empty login name or no
// password would only earn a refused login on the server, so nothing is sent.
std::optional<KnownFailure> FailureBeforeConnecting(PasswordSource source);

// A finished, failed check with the settings read.
std::string FailedCheckHint(const MailCheck& check, PasswordSource source);
