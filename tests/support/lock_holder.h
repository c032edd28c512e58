// Another process that holds the advisory lock (flock) on a file, as a second
// program in the middle of writing the profile would, until destroyed. It
// also ends with the process that made it.
#pragma once

#include <sys/types.h>

#include <string>

class LockHolder {
 public:
  explicit LockHolder(const std::string& path);
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // True once the other process holds the lock.
  bool Holding() const { return holding_; }

 private:
  pid_t child_ = -1;
  int release_ = -1;  // closing it lets the other process go
  bool holding_ = false;
};
