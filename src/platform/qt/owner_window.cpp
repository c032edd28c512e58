#include "platform/qt/owner_window.h"

#include <QWindow>

#include "platform/qt/view_registry.h"
#include "platform/qt/window_view.h"

void KeepAboveOwner(QWidget* window, HWND owner) {
  WindowView* view = owner ? ViewOf(TopLevelWindowOf(owner)) : nullptr;
  if (!view || view->Widget() == window) return;
  window->winId();
  view->ShowNow();  // the owner first: the window manager stacks what comes later above it
  view->Widget()->winId();
  window->windowHandle()->setTransientParent(view->Widget()->windowHandle());
}
