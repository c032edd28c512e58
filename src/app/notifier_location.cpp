/*
 * Lists the places where the notifier program may be, derived from the path of the running binary,
 * and picks the first usable one. The list is kept apart from the search, so a caller can also
 * print the places that were tried.
 */
#include "app/notifier_location.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

constexpr char kNotifierName[] = "zupo-notifier";

}  // namespace

std::vector<std::string> NotifierCandidates(const std::string& self) {
  const std::filesystem::path directory = std::filesystem::path(self).parent_path();
  const std::filesystem::path places[] = {
      directory,
      directory / ZUPO_NOTIFIER_FROM_BINDIR,
      ZUPO_INSTALLED_NOTIFIER_DIR,
  };
  std::vector<std::string> candidates;
  for (const std::filesystem::path& place : places) {
    // Normalizing resolves ".." in the text alone, without touching the disk, so that equal places
    // compare as equal strings below.
    const std::string candidate = (place / kNotifierName).lexically_normal().string();
    // An installation with both programs in bin/ names one place twice.
    if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end()) candidates.push_back(candidate);
  }
  return candidates;
}

std::optional<std::string> FindNotifier(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    std::error_code error;
    // The file type is checked too, because access with X_OK also succeeds for a directory that
    // may be searched.
    if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}
