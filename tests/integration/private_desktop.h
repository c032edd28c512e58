// A desktop of its own for a screen test: an X display and what manages it,
// started privately and ended with the object (and with the test program,
// should it die). Once Ready(), DISPLAY names the display.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "private_session_bus.h"
#include "qt_x_display.h"

class PrivateDesktop {
 public:
  virtual ~PrivateDesktop() = default;
  // The display is up and its manager manages new windows.
  virtual bool Ready() const = 0;
};

// A service a manager wants on its session bus: a program and the name it
// takes there.
struct BusService {
  std::vector<std::string> argv;
  std::string name;
};

// A private Xvfb managed by an X11 window manager, given by its command line;
// its settings, if it writes any, go to `dir`.
class XvfbDesktop : public PrivateDesktop {
 public:
  // With `sessionBus` the manager gets a private session bus (in `dir`),
  // with the `services` on it, each started and named before the manager.
  XvfbDesktop(const std::vector<std::string>& manager, bool sessionBus, const std::vector<BusService>& services,
              const std::filesystem::path& dir);
  bool Ready() const override { return ready_; }

 private:
  XDisplay display_;
  std::optional<PrivateSessionBus> bus_;
  std::vector<std::unique_ptr<XProgram>> programs_;
  bool ready_ = false;
};

// Whether a window mapped now is managed, waited for up to `ms`: a probe
// window has to show up in the manager's _NET_CLIENT_LIST (a manager's
// check window comes up before it takes over new windows).
bool ManagesNewWindows(int ms = 10000);

// One desktop of the screen tests' table: how to start it, by its name, and
// what it was measured to do with the icon's hints (a change shows as a
// failure, to be looked into and the README's table with it).
struct DesktopRow {
  using Start = std::function<std::unique_ptr<PrivateDesktop>(const std::filesystem::path& dir)>;
  const char* name;
  Start start;
  bool keepsPlaces = true;     // the icon and the list stand at the places asked for
  bool everyWorkspace = true;  // the icon shows on every workspace
  bool keepsStates = true;     // out of task bar and pager; below others until raised
};
inline void PrintTo(const DesktopRow& row, std::ostream* out) { *out << row.name; }

// The X11 window managers on Xvfb: openbox, IceWM, xfwm4 and mutter.
std::vector<DesktopRow> X11WindowManagers();
