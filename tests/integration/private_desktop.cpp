/*
 * Starts a private X display with a window manager and calls it ready once a probe window turns up
 * in the manager's client list. XvfbDesktop starts the display, the bus, its services and the
 * manager in that order, since each may need those before it. The table of managers binds every
 * command line into a function that takes just a directory.
 */
#include "private_desktop.h"

#include <cstdio>

#include "support/wait_for.h"

namespace {

DesktopRow::Start XvfbWith(std::vector<std::string> manager, bool sessionBus = false,
                           std::vector<BusService> services = {}) {
  // Captures by copy, as the function outlives this call and its arguments.
  return [=](const std::filesystem::path& dir) -> std::unique_ptr<PrivateDesktop> {
    return std::make_unique<XvfbDesktop>(manager, sessionBus, services, dir);
  };
}

// xdotool prints window ids in decimal and xprop in hexadecimal: 4194305 is looked for as
// 0x400001.
std::string Hex(unsigned long id) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%lx", id);
  return text;
}

}  // namespace

XvfbDesktop::XvfbDesktop(const std::vector<std::string>& manager, bool sessionBus,
                         const std::vector<BusService>& services, const std::filesystem::path& dir) {
  // An early return leaves ready_ false, which is how the caller learns of the failure.
  if (!display_.Started()) return;
  std::vector<std::string> environment{"XDG_CONFIG_HOME=" + (dir / "desktop-config").string()};
  if (sessionBus) {
    bus_.emplace(dir);
    if (!bus_->Ready()) return;
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus_->Address());
    for (const BusService& service : services) {
      programs_.push_back(std::make_unique<XProgram>(service.argv, environment));
      // The manager may look for the name as it starts, so it has to be taken by then.
      if (!WaitFor([&] { return bus_->NameOwned(service.name); }, 5000)) return;
    }
  }
  programs_.push_back(std::make_unique<XProgram>(manager, environment));
  ready_ = programs_.back()->Started() && ManagesNewWindows();
}

bool ManagesNewWindows(int ms) {
  // A probe mapped while the manager was taking over may stay unmanaged:
  // a new one each second.
  for (int tried = 0; tried < ms; tried += 1000) {
    const XProgram probe({"xmessage", "-title", "zupo-probe", "probe"});
    if (!probe.Started()) return false;
    std::string id;
    if (WaitFor(
            [&] {
              if (id.empty()) id = RunCommand("xdotool search --name '^zupo-probe$' 2>/dev/null | head -1");
              return !id.empty() && RunCommand("xprop -root _NET_CLIENT_LIST 2>/dev/null").find(Hex(std::stoul(id))) !=
                                        std::string::npos;
            },
            1000)) {
      return true;
    }
  }
  return false;
}

std::vector<DesktopRow> X11WindowManagers() {
  return {
      {"openbox", XvfbWith({"openbox", "--sm-disable"})},
      {"icewm", XvfbWith({"icewm"})},
      // xfwm4 and mutter, as in their sessions, on a session bus; xfwm4 does
      // not start without its settings' service there.
      {"xfwm4", XvfbWith({"xfwm4", "--sm-client-disable"}, true,
                         {{{"sh", "-c", "exec /usr/lib/*/xfce4/xfconf/xfconfd"}, "org.xfce.Xfconf"}})},
      {"mutter", XvfbWith({"mutter", "--x11", "--replace", "--sm-disable"}, true)},
  };
}
