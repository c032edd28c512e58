// One run of a command line through /bin/sh, for a program that must not
// wait on it: standard input is /dev/null, standard output and standard
// error come back through pipes, and past its limit the command and every
// process it started are killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "platform/core/window/descriptor_watch.h"

class ShellCommand {
 public:
  ShellCommand(const std::string& commandLine, std::chrono::seconds limit);
  // Kills a command still running and collects it.
  ~ShellCommand();
  ShellCommand(const ShellCommand&) = delete;
  ShellCommand& operator=(const ShellCommand&) = delete;

  // Reads what the command wrote, waiting at most `wait`; true once it has
  // ended (exited, was killed at the limit, or could not be started).
  bool WaitFor(std::chrono::milliseconds wait);

  // What a caller that waits in its message loop watches until the limit:
  // the command's end (a process descriptor), else its output.
  DescriptorWait Waiting() const;
  std::chrono::steady_clock::time_point Deadline() const { return deadline_; }

  bool Started() const { return pid_ > 0; }
  bool TimedOut() const { return timedOut_; }
  // Exit status of a command that exited, else -1.
  int ExitStatus() const { return exitStatus_; }
  // Signal that ended the command (also SIGKILL at the limit), else 0.
  int TermSignal() const { return termSignal_; }
  // Standard output and standard error, each up to a limit of its own.
  const std::string& Output() const { return output_; }
  const std::string& Errors() const { return errors_; }

 private:
  void Read(int& fd, std::string& into, std::size_t limit);
  void Reap(bool block);
  void Close();

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  int process_ = -1;  // its process descriptor, readable once it has ended; -1 without one
  std::chrono::steady_clock::time_point deadline_;
  bool ended_ = false;
  bool timedOut_ = false;
  int exitStatus_ = -1;
  int termSignal_ = 0;
  std::string output_;
  std::string errors_;
};
