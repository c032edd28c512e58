/*
 * Turns argv into a CommandLine without acting on it. The first word picks the mode, and
 * ProfileFrom joins the remaining words into the profile name or reports BadOption. With no words
 * at all the result is Notifier with an empty profile.
 */
#include "app/command_line.h"

#include <string_view>

namespace {

std::string JoinWords(int first, int argc, const char* const* argv) {
  std::string joined;
  for (int i = first; i < argc; ++i) {
    // Lets an unquoted name with spaces work: the words "my" and "mail" become "my mail".
    if (i > first) joined += ' ';
    joined += argv[i];
  }
  return joined;
}

// "-" alone is an ordinary word, as it is for most programs.
bool LooksLikeOption(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

// The profile words from argv[first]: "--" is skipped, any other word that
// looks like an option is refused.
CommandLine ProfileFrom(RunMode mode, int first, int argc, const char* const* argv) {
  if (first < argc) {
    const std::string_view word = argv[first];
    if (word == "--") return {mode, JoinWords(first + 1, argc, argv), {}};
    if (LooksLikeOption(word)) return {RunMode::BadOption, {}, std::string(word)};
  }
  return {mode, JoinWords(first, argc, argv), {}};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  const std::string_view option = argc > 1 ? argv[1] : "";
  if (option == "--help") return {RunMode::Help, {}, {}};
  if (option == "--version") return {RunMode::Version, {}, {}};
  if (option == "--check") return ProfileFrom(RunMode::Check, 2, argc, argv);
  if (option == "--set-password") {
    // For "--set-password --delete work" the profile starts at argv[3]; without "--delete" it
    // starts at argv[2].
    const bool deleting = argc > 2 && std::string_view(argv[2]) == "--delete";
    CommandLine parsed = ProfileFrom(RunMode::SetPassword, deleting ? 3 : 2, argc, argv);
    parsed.deletePassword = deleting;
    return parsed;
  }
  if (option == "--init") {
    const int first = argc > 2 && std::string_view(argv[2]) == "--" ? 3 : 2;
    // Exactly three words mean profile, host and user; any other count is taken as one profile
    // name. For "--init work host me", argc is 5 and first is 2, which leaves 3.
    if (argc - first != 3) return ProfileFrom(RunMode::Init, 2, argc, argv);
    // The end is set to first + 1 so that host and user are not joined to the profile.
    CommandLine parsed = ProfileFrom(RunMode::Init, first, first + 1, argv);
    if (parsed.mode == RunMode::Init) {
      parsed.host = argv[first + 1];
      parsed.user = argv[first + 2];
    }
    return parsed;
  }
  return ProfileFrom(RunMode::Notifier, 1, argc, argv);
}
