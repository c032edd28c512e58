/*
 * Lets one process at a time claim a profile by a non-blocking flock on a file named from the
 * profile's resolved path. The holder writes its process id there; a process that finds the lock
 * taken reads the id and signals the holder. The lock lasts as long as the descriptor kept in the
 * claim, so it also ends with the process.
 */
#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/store/cache_file.h"

namespace {

// Named by the profile's real path, so every link to it names one lock.
std::string ClaimPath(const char* profilePath) {
  // realpath allocates its result with malloc, hence std::free. A path that cannot be resolved
  // gives an empty string, which Take treats as no lock possible.
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(profilePath, nullptr), &std::free);
  return real ? CacheFilePath(std::string("notifier ") + real.get()) : std::string();
}

bool MakeOwnerOnlyDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  // True only when a directory was created, so the mode of an existing one is left alone.
  if (std::filesystem::create_directories(directory, error)) {
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all, error);
  }
  return std::filesystem::is_directory(directory, error);
}

void WriteHolder(int fd) {
  const std::string pid = std::to_string(getpid()) + "\n";
  // The file outlives its holder, so an older, longer id is cut off before the new one is written.
  if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
}

pid_t ReadHolder(int fd) {
  char text[24] = {};
  return pread(fd, text, sizeof text - 1, 0) > 0 ? pid_t(std::atol(text)) : 0;
}

}  // namespace

ProfileClaim::~ProfileClaim() {
  if (fd_ >= 0) close(fd_);
}

bool ProfileClaim::Take(const char* profilePath) {
  const std::string path = ClaimPath(profilePath);
  if (path.empty() || !MakeOwnerOnlyDirectory(std::filesystem::path(path).parent_path())) return true;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // Must come before the id is written: the default action of SIGUSR1 would end this process if
    // a second run signalled it early.
    std::signal(kBringToFrontSignal, SIG_IGN);  // until the notifier watches for it
    WriteHolder(fd);
    fd_ = fd;
    return true;
  }
  // Taken at once, before another call can change errno.
  const bool held = errno == EWOULDBLOCK;
  const pid_t first = held ? ReadHolder(fd) : 0;
  close(fd);
  if (first > 0) kill(first, kBringToFrontSignal);
  return !held;
}
