// The built zupo program, run on a profile by a screen test: started in the
// test's environment, and killed at the end if it still runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>

// The build directory: $ZUPO_BINARY_DIR, else the one the test program was
// built in (a folder two levels under it).
std::filesystem::path BuildDirectory();

class SpawnedZupo {
 public:
  SpawnedZupo() = default;
  ~SpawnedZupo();
  SpawnedZupo(const SpawnedZupo&) = delete;
  SpawnedZupo& operator=(const SpawnedZupo&) = delete;

  // Starts `zupo PROFILE`; false when it could not be started.
  bool Start(const std::filesystem::path& profile);
  pid_t Pid() const { return pid_; }
  // Sends the signal to the running program.
  void Signal(int number) const;
  // The exit status (128 + the signal for a program a signal ended), or -1
  // when it did not end within `limit`.
  int WaitForExit(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
};
