/*
 * Works out a centred position from two rectangles and moves the dialog there.
 */
#include "dialogs/center_dialog.h"

#include <cstdint>

#include "platform/core/window/window.h"

namespace {

int HalfOfRest(int desktopEdge, int windowExtent) {
  // A desktop edge of 640 and a window 301 wide leave 339, giving 169; an edge of 300 leaves -1,
  // which stays -1 where a division would give 0.
  const auto rest = static_cast<std::int16_t>(desktopEdge - static_cast<std::int16_t>(windowExtent));
  return rest >> 1;
}

}  // namespace

// The right and bottom edges serve as the desktop's size, which supposes that it starts at 0,0.
POINT CenteredOrigin(const RECT& desktop, const RECT& window) {
  return {HalfOfRest(desktop.right, window.right - window.left),
          HalfOfRest(desktop.bottom, window.bottom - window.top)};
}

void CenterDialog(HWND dialog) {
  RECT desktop;
  RECT own;
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(dialog, &own);
  const POINT origin = CenteredOrigin(desktop, own);
  SetWindowPos(dialog, HWND_TOP, origin.x, origin.y, 0, 0, SWP_NOSIZE);
}
