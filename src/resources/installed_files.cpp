#include "resources/installed_files.h"

#include <filesystem>
#include <system_error>

namespace {

// `fromProgram`: the file relative to the running program's folder;
// `installed`: its absolute place in the configured installation.
std::string InstalledFile(const char* fromProgram, const char* installed) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = (self.parent_path() / fromProgram).lexically_normal();
    if (std::filesystem::is_regular_file(beside, error)) return beside.string();
  }
  return installed;
}

}  // namespace

std::string HelpFilePath() { return InstalledFile(ZUPO_HELP_FROM_PROGRAM, ZUPO_INSTALLED_HELP); }

std::string ArrivalSoundFilePath() { return InstalledFile(ZUPO_SOUND_FROM_PROGRAM, ZUPO_INSTALLED_SOUND); }
