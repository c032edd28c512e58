#include <cstdio>
#include <cstdlib>

#include "platform/core/backend/backend.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

WindowLayer& Layer() {
  static WindowLayer layer;
  return layer;
}

void SetWindowBackend(WindowBackend* backend) { Layer().backend = backend; }
WindowBackend* GetWindowBackend() { return Layer().backend; }

WindowBackend& Backend() {
  if (!Layer().backend) {
    std::fputs("zupo: window operation without a window backend\n", stderr);
    std::abort();
  }
  return *Layer().backend;
}

WindowObject* Find(HWND window) {
  return Layer().live.count(window) ? window : nullptr;
}

HWND TopLevelOf(HWND window) {
  WindowObject* w = Find(window);
  while (w && (w->style & WS_CHILD) && Find(w->parent)) w = w->parent;
  return w;
}

void ReleaseDestroyedWindows() {
  auto& objects = Layer().objects;
  std::erase_if(objects, [](const std::unique_ptr<WindowObject>& w) {
    return w->destroyed && w->busy == 0;
  });
}

void ResetWindowSystem() {
  WindowLayer& layer = Layer();
  while (!layer.zOrder.empty()) DestroyWindow(layer.zOrder.front());
  layer.queue.clear();
  layer.quitPending = false;
  layer.quitCode = 0;
  layer.timers.clear();
  layer.focus = nullptr;
  layer.active = nullptr;
  layer.modalDialogs.clear();
  layer.messageBoxes.clear();
  std::erase_if(layer.classes, [](const auto& c) { return !c->builtIn; });
  ReleaseDestroyedWindows();
}
