// zupo --init [PROFILE] and zupo --init PROFILE HOST USER: makes a new
// profile without the screen.
#pragma once

#include <istream>
#include <ostream>
#include <string>

// Writes a complete profile (every key the settings save writes, defaults
// but for the account) to PROFILE, or the default profile when empty. With
// `host` and `user` empty the account is asked for on `in` when `ask` (a
// terminal), including whether to save the password; else it fails. Never
// overwrites a file. Says the path on `out` and returns 0; on failure writes
// its line and a hint to `err` and returns 1, as --check does.
int RunInitCommand(const std::string& profile, std::string host, std::string user, bool ask, std::istream& in,
                   std::ostream& out, std::ostream& err);

// The same on the standard streams, asking when standard input is a terminal.
int RunInitCommand(const std::string& profile, const std::string& host, const std::string& user);
