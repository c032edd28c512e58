#include "qt_x_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/qt/qt_backend.h"

namespace {

// This process's environment with `changes` ("NAME=value") put in.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('=') + 1);
    const bool replaced = std::any_of(changes.begin(), changes.end(),
                                      [&](const std::string& change) { return change.rfind(name, 0) == 0; });
    if (!replaced) entries.push_back(text);
  }
  entries.insert(entries.end(), changes.begin(), changes.end());
  return entries;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Runs argv in a child that goes with this process; its output goes nowhere.
pid_t SpawnQuietly(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {}) {
  // Made before fork: the child of a threaded program only execs.
  std::vector<char*> args = Pointers(argv);
  const std::vector<std::string> entries = EnvironmentWith(environment);
  std::vector<char*> env = Pointers(entries);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(1);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  execvpe(args[0], args.data(), env.data());
  _exit(127);
}

void EndChild(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace

XProgram::XProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  pid_ = SpawnQuietly(argv, environment);
}

XProgram::~XProgram() {
  if (pid_ > 0) EndChild(pid_);
}

XDisplay::XDisplay() {
  int ready[2];
  if (pipe(ready) != 0) return;
  // -noreset: by default the server resets whenever its last client leaves
  // (a test's xprop, the backend's probe) and drops the connections made
  // during the reset; the next client would find no display.
  const pid_t pid = SpawnQuietly({"Xvfb", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
                                  "-displayfd", std::to_string(ready[1])});
  if (pid < 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  close(ready[1]);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  char c = 0;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (number.empty()) {
    EndChild(pid);
    return;
  }
  pid_ = pid;
  setenv("DISPLAY", (":" + number).c_str(), 1);
}

XDisplay::~XDisplay() {
  if (pid_ > 0) EndChild(pid_);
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

bool WindowManagerReady() {
  static const bool ready = [] {
    if (!PrivateScreenReady()) return false;
    static XProgram openbox({"openbox", "--sm-disable"});
    if (!openbox.Started()) return false;
    // It names its theme on the root window once it manages new windows; its
    // _NET_SUPPORTING_WM_CHECK comes earlier, when a window mapped at once may
    // still be left unmanaged.
    for (int tries = 0; tries < 100; ++tries) {
      if (RunCommand("xprop -root _OB_THEME").find('"') != std::string::npos) return true;
      usleep(50 * 1000);
    }
    return false;
  }();
  return ready;
}

std::vector<unsigned long> ManagedStacking() {
  const std::string line = RunCommand("xprop -root _NET_CLIENT_LIST_STACKING");
  std::vector<unsigned long> ids;
  for (std::size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 2)) {
    ids.push_back(std::stoul(line.substr(at), nullptr, 16));
  }
  return ids;
}
