// The program's command line: --help, --version, --check [PROFILE],
// --set-password [--delete] [PROFILE], --init [PROFILE] or --init PROFILE
// HOST USER, or the words of a profile name. Options count only before the first profile word;
// "--" ends them, so a profile name may begin with "-".
#pragma once

#include <string>

enum class RunMode { Notifier, Check, SetPassword, Init, Help, Version, BadOption };

struct CommandLine {
  RunMode mode = RunMode::Notifier;
  std::string profile;  // the words after the options, joined by single spaces
  std::string badOption;  // with RunMode::BadOption: the word not understood
  bool deletePassword = false;  // --set-password --delete
  std::string host{};  // --init PROFILE HOST USER; empty: ask on the terminal
  std::string user{};
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
