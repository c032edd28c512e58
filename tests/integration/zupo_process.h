// The built zupo program on the private display, started with a profile and
// killed with the object when the test has not ended it, also on failure.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

class ZupoProcess {
 public:
  ZupoProcess() = default;
  ~ZupoProcess();
  ZupoProcess(const ZupoProcess&) = delete;
  ZupoProcess& operator=(const ZupoProcess&) = delete;

  // Runs `zupo <profile>` with this process's environment; false when it
  // could not be started.
  bool Start(const std::filesystem::path& profile);
  pid_t Pid() const { return pid_; }

  // The id of a window of the program, mapped or not, whose name matches the
  // regular expression (xdotool's), waited for up to `ms`; empty when none.
  std::string Window(const std::string& name, int ms = 30000) const;

  void Signal(int signal) const;
  // The exit status (128 + the signal for one that ended it), or -1 when the
  // program has not ended within `ms`.
  int WaitForExit(int ms = 20000);

 private:
  pid_t pid_ = -1;
};
