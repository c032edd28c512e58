/*
 * Forks a child that locks the file, reports one byte over `ready` and then blocks on `release`
 * until the parent closes its end. The destructor therefore closes that end before it waits for
 * the child.
 */
#include "support/lock_holder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

LockHolder::LockHolder(const std::string& path) {
  int ready[2], release[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return;
  if (pipe2(release, O_CLOEXEC) != 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  child_ = fork();
  if (child_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(ready[0]);
    close(release[1]);
    const int fd = open(path.c_str(), O_RDONLY | O_CREAT, 0644);
    const char locked = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 1 : 0;
    if (write(ready[1], &locked, 1) == 1) {
      char byte;
      while (read(release[0], &byte, 1) > 0) {
      }
    }
    _exit(0);
  }
  // With this copy closed, a child that dies before reporting gives the read below end of file
  // instead of a hang.
  close(ready[1]);
  close(release[0]);
  release_ = release[1];
  char locked = 0;
  holding_ = child_ > 0 && read(ready[0], &locked, 1) == 1 && locked == 1;
  close(ready[0]);
}

LockHolder::~LockHolder() {
  if (release_ >= 0) close(release_);
  if (child_ > 0) waitpid(child_, nullptr, 0);
}
