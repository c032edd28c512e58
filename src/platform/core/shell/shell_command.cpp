#include "platform/core/shell/shell_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace {

constexpr std::size_t kOutputLimit = 64 * 1024;
constexpr std::size_t kErrorLimit = 4 * 1024;

bool Pipe(int ends[2]) { return pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0; }

// A descriptor that becomes readable when the process ends (Linux 5.3 on).
int ProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return int(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

}  // namespace

ShellCommand::ShellCommand(const std::string& commandLine, std::chrono::seconds limit)
    : deadline_(std::chrono::steady_clock::now() + limit) {
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  if (!Pipe(out) || !Pipe(err)) {
    for (int fd : {out[0], out[1], err[0], err[1]}) {
      if (fd >= 0) close(fd);
    }
    ended_ = true;
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // Its own process group, so that the limit ends what it started too; no
  // signal blocked or ignored as the program may have them.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const char* argv[] = {"sh", "-c", commandLine.c_str(), nullptr};
  if (posix_spawn(&pid_, "/bin/sh", &actions, &attributes, const_cast<char* const*>(argv), environ) != 0) pid_ = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
  if (pid_ > 0) process_ = ProcessDescriptor(pid_);
  if (pid_ <= 0) {
    Close();
    ended_ = true;
  }
}

ShellCommand::~ShellCommand() {
  if (!ended_ && pid_ > 0) {
    kill(-pid_, SIGKILL);
    Reap(true);
  }
  Close();
}

void ShellCommand::Read(int& fd, std::string& into, std::size_t limit) {
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
      into.append(chunk, std::min(std::size_t(n), limit - std::min(limit, into.size())));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {  // every writer has closed its end
      close(fd);
      fd = -1;
    }
    return;
  }
}

void ShellCommand::Reap(bool block) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done != pid_) return;
  ended_ = true;
  if (WIFEXITED(status)) exitStatus_ = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) termSignal_ = WTERMSIG(status);
}

void ShellCommand::Close() {
  for (int* fd : {&out_, &err_, &process_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

// Without a process descriptor, the end shows as the end of the output.
DescriptorWait ShellCommand::Waiting() const {
  if (ended_) return {};
  return {process_ >= 0 ? process_ : out_ >= 0 ? out_ : err_};
}

bool ShellCommand::WaitFor(std::chrono::milliseconds wait) {
  const auto until = std::min(deadline_, std::chrono::steady_clock::now() + wait);
  while (!ended_) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // With both pipes closed only the exit is awaited: look every few ms.
    const bool pipesOpen = out_ >= 0 || err_ >= 0;
    const int timeout = int(std::clamp<long long>(left.count(), 0, pipesOpen ? 1000 : 5));
    if (poll(fds, 2, timeout) < 0 && errno != EINTR) break;
    if (out_ >= 0) Read(out_, output_, kOutputLimit);
    if (err_ >= 0) Read(err_, errors_, kErrorLimit);
    Reap(false);
    if (ended_) break;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline_) {
      timedOut_ = true;
      kill(-pid_, SIGKILL);
      Reap(true);
      break;
    }
    if (now >= until) return false;
  }
  // Whatever the command wrote before it ended is in the pipes by now; what
  // it left running in the background is not waited for.
  if (out_ >= 0) Read(out_, output_, kOutputLimit);
  if (err_ >= 0) Read(err_, errors_, kErrorLimit);
  Close();
  return true;
}
