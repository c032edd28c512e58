/*
 * Makes the directory with mkdtemp, which writes the chosen name into `pattern`, and removes the
 * whole tree on destruction.
 */
#include "support/temp_directory.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

TempDirectory::TempDirectory(const char* tag) {
  // Short paths: dovecot's socket paths must fit sockaddr_un.
  std::string pattern = std::string("/tmp/zupo-") + tag + "-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
