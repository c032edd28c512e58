#include "qt_x_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/qt/qt_backend.h"

namespace {

// In a child just forked: it goes with the test program, also when that
// crashes, and says nothing.
void BecomeQuietChildOf(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(1);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
}

}  // namespace

XDisplay::XDisplay() {
  int ready[2];
  if (pipe(ready) != 0) return;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  if (pid == 0) {
    BecomeQuietChildOf(parent);
    close(ready[0]);
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-displayfd", fd.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  char c = 0;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return;
  }
  pid_ = pid;
  setenv("DISPLAY", (":" + number).c_str(), 1);
}

XDisplay::~XDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

XClientProgram::XClientProgram(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    BecomeQuietChildOf(parent);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  pid_ = pid;
}

XClientProgram::~XClientProgram() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  pclose(pipe);
  return out;
}

std::string WindowProperty(unsigned long windowId, const std::string& property) {
  const std::string line = RunCommand("xprop -id " + std::to_string(windowId) + " " + property);
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  if (open == std::string::npos || close == open) return {};
  return line.substr(open + 1, close - open - 1);
}

std::string Screenshot(const std::string& name, int x, int y, int width, int height) {
  const char* binary = std::getenv("ZUPO_BINARY_DIR");
  const std::filesystem::path dir = std::filesystem::path(binary ? binary : ".") / "screenshots";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  RunCommand("import -window root -crop " + std::to_string(width) + "x" + std::to_string(height) +
             "+" + std::to_string(x) + "+" + std::to_string(y) + " +repage '" + path + "'");
  return path;
}

bool PrivateScreenReady() {
  static const bool ready = [] {
    static XDisplay server;
    if (!server.Started()) return false;
    static int argc = 1;
    static char name[] = "zupo_screen_test";
    static char* argv[] = {name, nullptr};
    return InstallQtBackend(argc, argv);
  }();
  return ready;
}
