// The advisory lock every writer of a profile holds from reading the file to
// replacing it, so that the read-modify-replace cycles of two programs never
// interleave. The lock is on the profile itself (flock); because a writer
// replaces the file, a lock taken on a file that was replaced meanwhile is
// given up and taken again on the new one. Another holder is waited for at
// most kProfileLockWait: a program that keeps its lock never freezes ours.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <string>

inline constexpr std::chrono::milliseconds kProfileLockWait{5000};

class ProfileLock {
 public:
  // Opens (creating with createMode) and locks the file at path, waiting
  // at most `wait` for another holder.
  ProfileLock(const std::string& path, mode_t createMode, std::chrono::milliseconds wait = kProfileLockWait);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // False when the file could not be opened or the lock not had in time.
  bool Held() const { return fd_ >= 0; }
  const struct stat& Info() const { return info_; }
  // The whole text of the locked file.
  std::optional<std::string> Text() const;

 private:
  void Release();

  int fd_ = -1;
  struct stat info_ {};
};
