// The program's command line: --help, --version, --check [PROFILE], or the
// words of a profile name.
#pragma once

#include <string>

enum class RunMode { Notifier, Check, Help, Version };

struct CommandLine {
  RunMode mode = RunMode::Notifier;
  std::string profile;  // the words after the option, joined by single spaces
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
