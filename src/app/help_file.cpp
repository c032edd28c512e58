/*
 * Follows /proc/self/exe to the running binary and returns the page at a fixed relative place from
 * its folder if that is a regular file, else the compiled-in path.
 */
#include "app/help_file.h"

#include <filesystem>
#include <system_error>

std::string HelpFilePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = (self.parent_path() / ZUPO_HELP_FROM_PROGRAM).lexically_normal();
    if (std::filesystem::is_regular_file(beside, error)) return beside.string();
  }
  return ZUPO_INSTALLED_HELP;
}
