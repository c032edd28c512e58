// What the command-line modes (--check, --set-password, --init) share: finding the
// profile as the notifier does, and telling a failure on standard error as
// its line and, where there is something to say, what to do on a second one.
#pragma once

#include <ostream>
#include <string>

class HeadlessDesktop;

// Converts Shift-JIS text to UTF-8 with control characters as blanks, so
// that outside text cannot add lines or columns.
std::string OutputField(const std::string& sjis);

// The failure (Shift-JIS, a trailing line end dropped) and the hint (UTF-8).
void ReportFailure(std::ostream& err, const std::string& failure, const std::string& hint);

// Finds the profile named by `argument` (empty: the default search) with
// `desktop` installed, and reads the settings; false after reporting a named
// profile that does not exist.
bool OpenCommandProfile(HeadlessDesktop& desktop, const std::string& argument, std::ostream& err);

// The Shift-JIS template as UTF-8 with its first %s replaced by `utf8`.
std::string Formatted(const char* sjisTemplate, const std::string& utf8);
