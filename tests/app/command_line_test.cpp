#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {

struct CommandLineCase {
  const char* name;
  std::vector<const char*> words;  // after the program name
  RunMode mode;
  const char* profile;
};

TEST(CommandLine, OptionsAndProfileWords) {
  const CommandLineCase cases[] = {
      {"nothing", {}, RunMode::Notifier, ""},
      {"one profile word", {"work.ini"}, RunMode::Notifier, "work.ini"},
      {"profile words joined by one space", {"my", "mail.ini"}, RunMode::Notifier, "my mail.ini"},
      {"help", {"--help"}, RunMode::Help, ""},
      {"version", {"--version"}, RunMode::Version, ""},
      {"check with the default profile", {"--check"}, RunMode::Check, ""},
      {"check with a named profile", {"--check", "a", "b.ini"}, RunMode::Check, "a b.ini"},
      {"an option later on is a profile word", {"x", "--help"}, RunMode::Notifier, "x --help"},
  };
  for (const CommandLineCase& c : cases) {
    std::vector<const char*> argv = {"zupo"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    const CommandLine parsed = ParseCommandLine(int(argv.size()), argv.data());
    EXPECT_EQ(parsed.mode, c.mode) << c.name;
    EXPECT_EQ(parsed.profile, c.profile) << c.name;
  }
}

}  // namespace
