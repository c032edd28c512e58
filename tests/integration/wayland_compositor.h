// Wayland compositors started headless and privately for the screen tests,
// each with Xwayland: weston, sway (as the unprivileged user nobody when the
// test runs as root: sway refuses root) and mutter (on a private session
// bus). What each says of a window it shows comes from the compositor itself
// (weston's scene graph, sway's tree), or from the X server where the
// compositor is the X window manager (mutter). Everything a compositor
// started ends with its object, also when the test program dies.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "private_desktop.h"
#include "private_session_bus.h"
#include "support/temp_directory.h"

enum class CompositorKind { Weston, Sway, Mutter };

// A window as the compositor shows it.
struct ShownWindow {
  bool found = false;
  int x = 0;  // its content on the screen
  int y = 0;
  int width = 0;
  int height = 0;
  bool tiled = false;
  bool decorated = false;  // a frame or title bar drawn by the compositor
  bool sticky = false;     // on every workspace
};

class WaylandCompositor : public PrivateDesktop {
 public:
  // The screen is 1024 x 768. On success DISPLAY (and XAUTHORITY, where the
  // compositor's Xwayland asks for one) of this process name its Xwayland,
  // and WAYLAND_DISPLAY the compositor.
  explicit WaylandCompositor(CompositorKind kind);
  ~WaylandCompositor() override;
  WaylandCompositor(const WaylandCompositor&) = delete;
  WaylandCompositor& operator=(const WaylandCompositor&) = delete;

  bool Started() const { return !display_.empty(); }
  bool Ready() const override { return Started(); }
  // What went wrong when it did not start: the end of its log.
  std::string Failure() const;

  // A command of sway's own at run time (its configuration language).
  bool SwayCommand(const std::string& command) const;

  // The X window (of this title: weston's scene graph names windows by it)
  // as shown; found is false while it is not mapped.
  ShownWindow Find(unsigned long window, const std::string& title) const;
  // Whether the compositor still shows it (weston and sway do for a moment
  // after the X window is gone).
  bool Shows(unsigned long window, const std::string& title) const;

  // The whole screen as the compositor draws it, as a PNG; false where the
  // compositor offers no screenshot to its clients (mutter without a shell).
  bool Screenshot(const std::filesystem::path& png) const;

 private:
  bool Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
  bool StartWeston();
  bool StartSway();
  bool StartMutter();
  // Waits until the Xwayland display named by `read` (asked again until it
  // answers) accepts this process as a client.
  bool AwaitXwayland(const std::function<std::string()>& read);
  std::string RunWithWayland(const std::string& command) const;
  std::string WestonSceneGraph() const;
  ShownWindow FromSwayTree(unsigned long window) const;

  CompositorKind kind_;
  TempDirectory runtime_{"wayland"};  // XDG_RUNTIME_DIR and HOME of the compositor
  std::unique_ptr<PrivateSessionBus> bus_;
  pid_t pid_ = -1;  // the compositor, leader of its own process group
  std::string display_;
  std::string waylandSocket_;
};
