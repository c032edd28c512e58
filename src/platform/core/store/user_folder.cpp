/*
 * Builds a folder path from an XDG variable or the home directory, plus a name shared by all
 * calls.
 */
#include "platform/core/store/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string FolderName;

}  // namespace

void SetUserFolderName(std::string name) { FolderName = std::move(name); }

std::string UserDirectory(const char* variable, const char* underHome) {
  const char* base = std::getenv(variable);
  if (base != nullptr && base[0] == '/') return std::string(base) + "/" + FolderName;
  const char* home = std::getenv("HOME");
  // Without HOME the password database supplies the home directory; with no entry there, the path
  // starts at "/".
  if (home == nullptr || home[0] == '\0') {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : "";
  }
  return std::string(home) + "/" + underHome + "/" + FolderName;
}
