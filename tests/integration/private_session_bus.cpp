/*
 * Runs a dbus-daemon on a socket in the caller's directory. The constructor writes the
 * configuration, starts the daemon and waits for the socket; programs then reach the bus by its
 * address.
 */
#include "private_session_bus.h"

#include <unistd.h>

#include <fstream>

namespace {

// The configuration lists no service directories, so the bus finds nothing to activate.
std::filesystem::path BusConfig(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "session.conf";
  std::ofstream(file) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                         "<busconfig><type>session</type><listen>unix:path="
                      << (dir / "bus").string()
                      << "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                         "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
  return file;
}

}  // namespace

PrivateSessionBus::PrivateSessionBus(const std::filesystem::path& dir)
    : socket_(dir / "bus"),
      address_("unix:path=" + socket_.string()),
      daemon_({"dbus-daemon", "--config-file=" + BusConfig(dir).string(), "--nofork", "--nopidfile"}) {
  // Waits at most 100 times 50 ms, five seconds. Running out of time raises nothing here and shows
  // in Ready().
  for (int i = 0; i < 100 && !std::filesystem::exists(socket_); ++i) usleep(50 * 1000);
}

bool PrivateSessionBus::Ready() const { return daemon_.Started() && std::filesystem::exists(socket_); }

bool PrivateSessionBus::NameOwned(const std::string& name) const {
  // A call that fails prints no true, and so counts as not owned.
  return RunCommand("DBUS_SESSION_BUS_ADDRESS='" + address_ +
                    "' dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                    "org.freedesktop.DBus.NameHasOwner string:" + name + " 2>/dev/null")
             .find("true") != std::string::npos;
}
