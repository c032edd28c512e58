/*
 * Opens or creates the profile and holds an exclusive flock on that descriptor until destruction.
 * Text reads through the same descriptor, so it sees the locked file even if the path changes
 * meanwhile. On failure fd_ stays below zero.
 */
#include "platform/core/store/internal/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kLockPoll{20};

// Takes the lock on fd, waiting for another holder until the deadline.
bool LockBy(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    // Tested after an attempt, so a wait of zero still tries once.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kLockPoll);
  }
}

}  // namespace

ProfileLock::ProfileLock(const std::string& path, mode_t createMode, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // O_NONBLOCK keeps the open from hanging on a FIFO, which S_ISREG then turns away.
    fd_ = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, createMode);
    if (fd_ < 0) return;
    struct stat locked {}, current {};
    if (fstat(fd_, &locked) != 0 || !S_ISREG(locked.st_mode) || !LockBy(fd_, deadline)) {
      Release();
      return;
    }
    // A writer replaces the file by rename, so the lock just won may belong to an inode the path
    // no longer names. The loop then locks the new file under the same deadline.
    if (stat(path.c_str(), &current) == 0 && locked.st_dev == current.st_dev && locked.st_ino == current.st_ino) {
      info_ = locked;
      return;
    }
    Release();
  }
}

ProfileLock::~ProfileLock() { Release(); }

std::optional<std::string> ProfileLock::Text() const {
  std::string text;
  char chunk[8192];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd_, chunk, sizeof chunk, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    text.append(chunk, std::size_t(n));
    at += n;
  }
}

void ProfileLock::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}
