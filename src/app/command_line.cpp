#include "app/command_line.h"

#include <string_view>

namespace {

std::string JoinWords(int first, int argc, const char* const* argv) {
  std::string joined;
  for (int i = first; i < argc; ++i) {
    if (i > first) joined += ' ';
    joined += argv[i];
  }
  return joined;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  const std::string_view option = argc > 1 ? argv[1] : "";
  if (option == "--help") return {RunMode::Help, {}};
  if (option == "--version") return {RunMode::Version, {}};
  if (option == "--check") return {RunMode::Check, JoinWords(2, argc, argv)};
  return {RunMode::Notifier, JoinWords(1, argc, argv)};
}
