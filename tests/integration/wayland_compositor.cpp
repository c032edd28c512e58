#include "wayland_compositor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "qt_x_display.h"
#include "x_window_queries.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr uid_t kNobody = 65534;

std::string FileText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first file in `dir` whose name starts with `prefix` and does not end
// with `unlessSuffix`; empty when there is none.
fs::path FirstFile(const fs::path& dir, const std::string& prefix, const std::string& unlessSuffix = "") {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    const bool suffixed = !unlessSuffix.empty() && name.size() > unlessSuffix.size() &&
                          name.compare(name.size() - unlessSuffix.size(), unlessSuffix.size(), unlessSuffix) == 0;
    if (name.rfind(prefix, 0) == 0 && !suffixed) return entry.path();
  }
  return {};
}

// The word after `marker` in `text` (":1" after "display "); empty when absent.
std::string WordAfter(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t start = at + marker.size();
  const std::size_t end = text.find_first_of(" ,\n\r\t)", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct View {
  bool found = false;
  int x = 0;
  int y = 0;
};

// A view of weston's scene graph: the top-level window with this title, else
// (windows weston keeps as bare Xwayland surfaces, with no title in the
// graph) the one as large as the window's frame.
View WestonView(const std::string& graph, const std::string& title, int frameWidth, int frameHeight) {
  View bySize;
  for (std::size_t at = graph.find("\tView "); at != std::string::npos; at = graph.find("\tView ", at + 1)) {
    const std::size_t line = graph.find('\n', at);
    const std::size_t position = graph.find("position: (", line);
    int x = 0, y = 0, right = 0, bottom = 0;
    if (position == std::string::npos ||
        std::sscanf(graph.c_str() + position, "position: (%d, %d) -> (%d, %d)", &x, &y, &right, &bottom) != 4) {
      continue;
    }
    if (graph.substr(at, line - at).find("top-level window '" + title + "'") != std::string::npos) {
      return {true, x, y};
    }
    if (!bySize.found && right - x == frameWidth && bottom - y == frameHeight) bySize = {true, x, y};
  }
  return bySize;
}

void FindInSwayTree(const QJsonObject& node, unsigned long window, ShownWindow& shown) {
  if (node.contains("window") && node.value("window").toDouble() == double(window)) {
    const QJsonObject rect = node.value("rect").toObject();
    shown.found = true;
    shown.x = rect.value("x").toInt();
    shown.y = rect.value("y").toInt();
    shown.width = rect.value("width").toInt();
    shown.height = rect.value("height").toInt();
    shown.tiled = node.value("type").toString() == "con";
    const QString border = node.value("border").toString();
    shown.decorated = border != "none" && border != "csd";
    shown.sticky = node.value("sticky").toBool();
    return;
  }
  for (const char* children : {"nodes", "floating_nodes"}) {
    for (const QJsonValue child : node.value(children).toArray()) {
      if (!shown.found) FindInSwayTree(child.toObject(), window, shown);
    }
  }
}

}  // namespace

WaylandCompositor::WaylandCompositor(CompositorKind kind) : kind_(kind) {
  switch (kind) {
    case CompositorKind::Weston:
      StartWeston();
      break;
    case CompositorKind::Sway:
      StartSway();
      break;
    case CompositorKind::Mutter:
      StartMutter();
      break;
  }
  if (!Started()) return;
  // As in the compositor's session.
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("WAYLAND_DISPLAY", (runtime_ / waylandSocket_).c_str(), 1);
}

WaylandCompositor::~WaylandCompositor() {
  if (pid_ <= 0) return;
  // The whole group at once: the compositor, its Xwayland and its helper
  // clients. Ended in turn, the compositor would drop its display's lock
  // file while it or its Xwayland still holds the display's socket, and
  // another test's Xvfb could take that number meanwhile and be unreachable.
  // A lock file left behind names a dead process: the next server takes it.
  kill(-pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  for (int i = 0; i < 250 && kill(-pid_, 0) == 0; ++i) std::this_thread::sleep_for(20ms);
}

std::string WaylandCompositor::Failure() const {
  const std::string log = FileText(runtime_ / "compositor.log");
  return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

bool WaylandCompositor::Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  // Made before fork: the child only execs.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> variables = environment;
  variables.push_back("XDG_RUNTIME_DIR=" + runtime_.path().string());
  variables.push_back("HOME=" + runtime_.path().string());
  variables.push_back("PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin");
  std::vector<char*> env;
  for (const std::string& variable : variables) env.push_back(const_cast<char*>(variable.c_str()));
  env.push_back(nullptr);
  const std::string log = (runtime_ / "compositor.log").string();
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    execvpe(args[0], args.data(), env.data());
    _exit(127);
  }
  setpgid(pid, pid);
  pid_ = pid;
  return true;
}

bool WaylandCompositor::AwaitXwayland(const std::function<std::string()>& read) {
  const auto limit = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < limit) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    const std::string display = read();
    if (!display.empty() &&
        RunCommand("xdpyinfo -display " + display + " >/dev/null 2>&1 && echo yes").find("yes") == 0) {
      display_ = display;
      return true;
    }
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

bool WaylandCompositor::StartWeston() {
  waylandSocket_ = "zupo-weston";
  // No animations: without a screen weston draws only on damage, and a
  // closed window's fading picture would stay.
  const fs::path config = runtime_ / "weston.ini";
  std::ofstream(config) << "[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                           "focus-animation=none\n";
  // --debug lets clients take screenshots and read the scene graph; no
  // idle time: a locked screen would hide every window.
  if (!Spawn({"weston", "--config=" + config.string(), "--backend=headless-backend.so", "--use-pixman",
              "--width=1024", "--height=768", "--xwayland", "--debug", "--idle-time=0", "--socket=" + waylandSocket_},
             {})) {
    return false;
  }
  // Its log names the display; Xwayland starts with the first X client.
  return AwaitXwayland([this] { return WordAfter(FileText(runtime_ / "compositor.log"), "listening on display "); });
}

bool WaylandCompositor::StartSway() {
  const bool asRoot = geteuid() == 0;
  const fs::path displayFile = runtime_ / "xwayland-display";
  // Its Xwayland serves sway's own user: root's programs are let in from
  // within, before the display is named.
  std::ofstream(runtime_ / "config")
      << "xwayland enable\n"
      << "output HEADLESS-1 resolution 1024x768 position 0 0\n"
      << "exec sh -c '" << (asRoot ? "xhost +si:localuser:root >/dev/null; " : "") << "echo $DISPLAY > "
      << displayFile.string() << "'\n";
  std::vector<std::string> argv = {"sway", "-c", (runtime_ / "config").string()};
  if (asRoot) {
    // sway refuses root: nobody, in a runtime directory of its own.
    if (chown(runtime_.path().c_str(), kNobody, kNobody) != 0) return false;
    argv.insert(argv.begin(), {"setpriv", "--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                               "--clear-groups", "--pdeathsig", "TERM", "--"});
  }
  if (!Spawn(argv, {"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"})) return false;
  const bool ready = AwaitXwayland([displayFile] {
    const std::string text = FileText(displayFile);
    return text.find('\n') == std::string::npos ? std::string() : text.substr(0, text.find('\n'));
  });
  if (ready) waylandSocket_ = FirstFile(runtime_.path(), "wayland-", ".lock").filename().string();
  return ready;
}

bool WaylandCompositor::StartMutter() {
  bus_ = std::make_unique<PrivateSessionBus>(runtime_.path());
  if (!bus_->Ready()) return false;
  waylandSocket_ = "zupo-mutter";
  if (!Spawn({"mutter", "--wayland", "--headless", "--virtual-monitor", "1024x768", "--wayland-display=" + waylandSocket_},
             {"DBUS_SESSION_BUS_ADDRESS=" + bus_->Address()})) {
    return false;
  }
  // Its Xwayland asks for the cookie mutter writes into the runtime directory.
  return AwaitXwayland([this] {
    const fs::path cookie = FirstFile(runtime_.path(), ".mutter-Xwaylandauth.");
    if (cookie.empty()) return std::string();
    setenv("XAUTHORITY", cookie.c_str(), 1);
    return WordAfter(FileText(runtime_ / "compositor.log"), "Using public X11 display ");
  });
}

std::string WaylandCompositor::RunWithWayland(const std::string& command) const {
  return RunCommand("XDG_RUNTIME_DIR=" + Quoted(runtime_.path().string()) +
                    " WAYLAND_DISPLAY=" + Quoted(waylandSocket_) + " SWAYSOCK=" +
                    Quoted(FirstFile(runtime_.path(), "sway-ipc.").string()) + " " + command);
}

bool WaylandCompositor::SwayCommand(const std::string& command) const {
  return RunWithWayland("swaymsg " + Quoted(command) + " 2>&1").find("\"success\": true") != std::string::npos;
}

ShownWindow WaylandCompositor::Find(unsigned long window, const std::string& title) const {
  ShownWindow shown;
  if (!IsViewable(window)) return shown;
  const ScreenRect rect = WindowRect(window);
  const ScreenRect outer = OuterRect(window);
  switch (kind_) {
    case CompositorKind::Weston: {
      // The view is the frame weston puts around the X window, shadow
      // included; the window sits in it where the X server says.
      const View view = WestonView(WestonSceneGraph(), title, outer.width, outer.height);
      if (!view.found) return shown;
      const int insetX = rect.x - outer.x;
      const int insetY = rect.y - outer.y;
      shown = {true, view.x + insetX, view.y + insetY, rect.width, rect.height};
      shown.decorated = insetY > insetX;  // a title bar above it
      return shown;
    }
    case CompositorKind::Sway:
      return FromSwayTree(window);
    case CompositorKind::Mutter:
      shown = {true, rect.x, rect.y, rect.width, rect.height};
      shown.decorated = outer != rect;
      shown.sticky = HasState(window, "_NET_WM_STATE_STICKY") || NetWmDesktop(window) == 0xFFFFFFFFLL;
      return shown;
  }
  return shown;
}

std::string WaylandCompositor::WestonSceneGraph() const {
  return RunWithWayland("timeout 5 weston-debug scene-graph 2>/dev/null");
}

ShownWindow WaylandCompositor::FromSwayTree(unsigned long window) const {
  ShownWindow shown;
  const QJsonDocument tree = QJsonDocument::fromJson(QByteArray::fromStdString(RunWithWayland("swaymsg -t get_tree")));
  FindInSwayTree(tree.object(), window, shown);
  return shown;
}

bool WaylandCompositor::Shows(unsigned long window, const std::string& title) const {
  switch (kind_) {
    case CompositorKind::Weston:
      return WestonSceneGraph().find("top-level window '" + title + "'") != std::string::npos;
    case CompositorKind::Sway:
      return FromSwayTree(window).found;
    case CompositorKind::Mutter:
      return IsViewable(window);
  }
  return false;
}

bool WaylandCompositor::Screenshot(const fs::path& png) const {
  fs::create_directories(png.parent_path());
  fs::remove(png);
  switch (kind_) {
    case CompositorKind::Sway:
      RunWithWayland("grim " + Quoted(png.string()) + " 2>&1");
      break;
    case CompositorKind::Weston: {
      // weston's shooter writes wayland-screenshot-<time>.png where it runs.
      const fs::path dir = runtime_ / "shots";
      fs::remove_all(dir);
      fs::create_directories(dir);
      RunWithWayland("cd " + Quoted(dir.string()) + " && timeout 10 weston-screenshooter 2>&1");
      const fs::path shot = FirstFile(dir, "wayland-screenshot");
      if (!shot.empty()) fs::copy_file(shot, png);
      break;
    }
    case CompositorKind::Mutter:
      return false;
  }
  return fs::exists(png);
}
