// Where zupo finds the program zupo-notifier: beside the real zupo (a
// symbolic link is followed), then in ../libexec/zupo from there, then
// where the installation put it. A copy of zupo alone thus still finds an
// installed notifier.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The places to look, in order, for the zupo binary at `self`; the last one
// is the notifier of the configured installation prefix.
std::vector<std::string> NotifierCandidates(const std::string& self);

// The first candidate that is an executable file, if any.
std::optional<std::string> FindNotifier(const std::vector<std::string>& candidates);
