// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
#pragma once

#include <filesystem>

class TempDirectory {
 public:
  // `tag` names the directory (zupo-<tag>-XXXXXX) so leftovers show whose
  // they are; throws std::runtime_error when it cannot be made.
  explicit TempDirectory(const char* tag);
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
