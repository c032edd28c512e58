/*
 * Checks how ParseCommandLine turns the program's arguments into a run mode, a profile name and
 * flags. A table-driven test puts each row's words behind a program name and compares four fields
 * of the result, labelling a failure with the row's name. A second test covers the init form that
 * also carries a host and a user.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {

// The rows are filled by position, so the order of the fields matters. The last two have defaults,
// which lets a row that expects no bad option and no deletion stop after the profile.
struct CommandLineCase {
  const char* name;
  std::vector<const char*> words;  // after the program name
  RunMode mode;
  const char* profile;
  const char* badOption = "";
  bool deletePassword = false;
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
      {"a lone dash is a profile word", {"-"}, RunMode::Notifier, "-"},
      {"short unknown option", {"-h"}, RunMode::BadOption, "", "-h"},
      {"misspelt option", {"--chek", "a.ini"}, RunMode::BadOption, "", "--chek"},
      {"unknown option after check", {"--check", "-v"}, RunMode::BadOption, "", "-v"},
      {"check twice", {"--check", "--check"}, RunMode::BadOption, "", "--check"},
      {"double dash ends the options", {"--", "-odd.ini"}, RunMode::Notifier, "-odd.ini"},
      {"double dash alone", {"--"}, RunMode::Notifier, ""},
      {"double dash after check", {"--check", "--", "--help"}, RunMode::Check, "--help"},
      {"a second double dash is a profile word", {"--", "--", "x"}, RunMode::Notifier, "-- x"},
      {"set the password", {"--set-password"}, RunMode::SetPassword, ""},
      {"set a named profile's password", {"--set-password", "w.ini"}, RunMode::SetPassword, "w.ini"},
      {"delete the password", {"--set-password", "--delete", "w.ini"}, RunMode::SetPassword, "w.ini", "", true},
      {"delete after double dash is a profile", {"--set-password", "--", "--delete"}, RunMode::SetPassword,
       "--delete"},
      {"unknown option after set-password", {"--set-password", "-x"}, RunMode::BadOption, "", "-x"},
      {"init asks", {"--init"}, RunMode::Init, ""},
      {"init a named profile", {"--init", "w.ini"}, RunMode::Init, "w.ini"},
      {"unknown option after init", {"--init", "-x", "h", "u"}, RunMode::BadOption, "", "-x"},
  };
  for (const CommandLineCase& c : cases) {
    // The program name takes index 0, so the row without words still passes a count of 1. Unlike
    // the argv of main, this array has no null pointer at its end, so the parser must stop at the
    // count.
    std::vector<const char*> argv = {"zupo"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    const CommandLine parsed = ParseCommandLine(int(argv.size()), argv.data());
    // All four fields are compared even where a row leaves them at their defaults: "--chek a.ini"
    // must report the bad option and also leave the profile empty.
    EXPECT_EQ(parsed.mode, c.mode) << c.name;
    EXPECT_EQ(parsed.profile, c.profile) << c.name;
    EXPECT_EQ(parsed.badOption, c.badOption) << c.name;
    EXPECT_EQ(parsed.deletePassword, c.deletePassword) << c.name;
  }
}

}  // namespace

TEST(CommandLine, InitWithThreeWordsTakesProfileHostAndUser) {
  // The second list has a double dash after --init. It must be consumed and not counted as a word,
  // or the host and user would shift by one.
  for (const std::vector<const char*>& words :
       {std::vector<const char*>{"zupo", "--init", "w.ini", "pop.example", "taro"},
        std::vector<const char*>{"zupo", "--init", "--", "w.ini", "pop.example", "taro"}}) {
    const CommandLine parsed = ParseCommandLine(int(words.size()), words.data());
    EXPECT_EQ(parsed.mode, RunMode::Init);
    EXPECT_EQ(parsed.profile, "w.ini");
    EXPECT_EQ(parsed.host, "pop.example");
    EXPECT_EQ(parsed.user, "taro");
  }
}
