// Linked into every test program: no test reaches the user's session bus,
// so none touches the real desktop keyring or makes GLib start a bus of its
// own. The keyring tests run their programs on a private bus.
#include <cstdlib>

namespace {

const bool offTheSessionBus = [] {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zupo-tests", 1);
  return true;
}();

}  // namespace
