/*
 * Registers the list window class, then the notifier's own class. The returned atom, 0 on failure,
 * speaks for the notifier class alone.
 */
#include "app/notifier_window.h"
#include "listwnd/list_window.h"
#include "platform/core/window/window.h"

ATOM RegisterClasses(HINSTANCE instance) {
  RegisterListWindowClass(instance);
  const WNDCLASS notifierClass{.lpfnWndProc = NotifierWindowProc,
                               .hInstance = instance,
                               .hCursor = LoadCursor(nullptr, IDC_ARROW),
                               .lpszClassName = kNotifierClass};
  return RegisterClass(&notifierClass);
}
