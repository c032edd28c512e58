// One notifier per profile: the first run on a profile file (the same file
// after symbolic links) holds a lock beside the cache files; a second run
// asks the first to bring its icon to the front and ends.
#pragma once

#include <sys/types.h>

#include <csignal>

// The signal a second run sends to the first.
inline constexpr int kBringToFrontSignal = SIGUSR1;

class ProfileClaim {
 public:
  ProfileClaim() = default;
  ~ProfileClaim();  // gives the claim up
  ProfileClaim(const ProfileClaim&) = delete;
  ProfileClaim& operator=(const ProfileClaim&) = delete;

  // Claims the existing profile at `profilePath`. True when this run holds
  // it, or when no lock can be made (nothing is refused on a guess). False
  // when another process holds it; that one has been sent
  // kBringToFrontSignal.
  bool Take(const char* profilePath);

 private:
  int fd_ = -1;
};
