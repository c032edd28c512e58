#include "platform/core/window/controls.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/gdi/paint.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

// An SS_ICON static shows the icon resource its text names until STM_SETICON
// gives it another; it releases only the icon it loaded itself.
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = Find(window);
  if (!w) return 0;
  switch (message) {
    case WM_CREATE:
      if ((w->style & SS_TYPEMASK) == SS_ICON && !w->text.empty()) {
        w->ownIcon = LoadIcon(w->instance, w->text.c_str());
        w->icon = w->ownIcon;
      }
      return 0;
    case STM_SETICON: {
      const HICON old = w->icon;
      w->icon = reinterpret_cast<HICON>(wParam);
      Backend().ControlStateChanged(window);
      InvalidateRect(window, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(w->icon);
    case WM_DESTROY:
      if (w->ownIcon) DestroyIcon(w->ownIcon);
      w->ownIcon = nullptr;
      w->icon = nullptr;
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
