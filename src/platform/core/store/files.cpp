#include "platform/core/store/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

namespace {

constexpr int kReadOnlyAttribute = 1;

// Only handles made by _lcreat are written and closed, so a stray number
// never reaches a descriptor of someone else (standard input is 0).
std::set<int>& OpenHandles() {
  static std::set<int> handles;
  return handles;
}

}  // namespace

HFILE _lcreat(const char* name, int attribute) {
  if (!name || !*name) return HFILE_ERROR;
  const mode_t mode = (attribute & kReadOnlyAttribute) ? S_IRUSR : S_IRUSR | S_IWUSR;
  // A planted link is never followed and a FIFO never waited on: only a
  // regular file of this user with no other name (a hard link planted in a
  // shared folder, another user's file open to all) is emptied and written,
  // and only after it has been opened, and is the one looked at before.
  struct stat before {};
  const bool existed = lstat(name, &before) == 0;
  if (existed && !S_ISREG(before.st_mode)) return HFILE_ERROR;
  const int fd = open(name, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
  if (fd < 0) return HFILE_ERROR;
  struct stat info {};
  const bool usable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
                      info.st_nlink == 1 &&
                      (!existed || (info.st_dev == before.st_dev && info.st_ino == before.st_ino));
  if (!usable || ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return HFILE_ERROR;
  }
  // An existing file keeps its old permissions; narrow them too.
  fchmod(fd, mode);
  OpenHandles().insert(fd);
  return fd;
}

UINT _lwrite(HFILE file, const char* bytes, UINT count) {
  if (!OpenHandles().contains(file) || (!bytes && count > 0)) return static_cast<UINT>(HFILE_ERROR);
  UINT written = 0;
  while (written < count) {
    const ssize_t n = write(file, bytes + written, count - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return static_cast<UINT>(HFILE_ERROR);
    written += static_cast<UINT>(n);
  }
  return written;
}

HFILE _lclose(HFILE file) {
  if (OpenHandles().erase(file) == 0) return HFILE_ERROR;
  return close(file) == 0 ? 0 : HFILE_ERROR;
}
