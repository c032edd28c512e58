/*
 * Starts the built program as a child and tracks it by process id, which returns to -1 once
 * WaitForExit has reaped it, so that neither Signal nor the destructor touches a reused id.
 */
#include "spawned_zupo.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

std::filesystem::path BuildDirectory() {
  if (const char* binary = std::getenv("ZUPO_BINARY_DIR")) return binary;
  // The first step up drops the file name, the next two the folders: /b/tests/integration/x gives
  // /b.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
}

SpawnedZupo::~SpawnedZupo() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

bool SpawnedZupo::Start(const std::filesystem::path& profile) {
  const std::string program = (BuildDirectory() / "src" / "app" / "zupo").string();
  const char* argv[] = {program.c_str(), profile.c_str(), nullptr};
  return posix_spawn(&pid_, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) == 0;
}

void SpawnedZupo::Signal(int number) const {
  if (pid_ > 0) kill(pid_, number);
}

int SpawnedZupo::WaitForExit(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The child is polled before the deadline is checked, so a limit of zero still looks once.
    // After a time-out the id is kept, and a later call can wait again.
    if (pid_ <= 0 || std::chrono::steady_clock::now() >= until) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
