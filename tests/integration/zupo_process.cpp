/*
 * Holds one child process through pid_, which is above 0 only from a successful Start until
 * WaitForExit has collected the exit status.
 */
#include "zupo_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "qt_x_display.h"
#include "support/wait_for.h"
#include "support/zupo_program.h"

ZupoProcess::~ZupoProcess() {
  if (pid_ > 0) {
    // SIGKILL cannot be caught, so the waitpid after it ends and leaves no zombie.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ZupoProcess::Start(const std::filesystem::path& profile) {
  const std::string program = ZupoProgram();
  const std::string file = profile.string();
  const char* argv[] = {program.c_str(), file.c_str(), nullptr};
  return posix_spawn(&pid_, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) == 0;
}

std::string ZupoProcess::Window(const std::string& name, int ms) const {
  const std::string search =
      "xdotool search --all --pid " + std::to_string(pid_) + " --name '" + name + "' 2>/dev/null | head -1";
  std::string id;
  // Repeats the search until it prints an id, as the window may appear some time after Start.
  WaitFor([&] { return !(id = RunCommand(search)).empty(); }, ms);
  return id.substr(0, id.find('\n'));
}

void ZupoProcess::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

int ZupoProcess::WaitForExit(int ms) {
  if (pid_ <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The system may reuse a collected pid, so forgetting it keeps Signal and the destructor off
      // a stranger's process.
      pid_ = -1;
      // A program ended by SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
  return -1;
}
