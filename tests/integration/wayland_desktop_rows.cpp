// The compositors whose Xwayland tells the truth about places and states
// (the compositor is a full X window manager there) in the desktops' table,
// under the X11 managers' checks unchanged: mutter. weston's X geometry says
// nothing of the screen, and sway leaves the program's own state properties
// standing without honouring them; wayland_screen_test asks those two
// themselves.
#include <memory>

#include "desktop_icon_screen.h"
#include "support/case_name.h"
#include "wayland_compositor.h"

namespace {

std::vector<DesktopRow> Compositors() {
  return {
      {"mutter_wayland",
       [](const std::filesystem::path&) { return std::make_unique<WaylandCompositor>(CompositorKind::Mutter); }},
  };
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Compositors, DesktopIconOnScreen, testing::ValuesIn(Compositors()), CaseName());
