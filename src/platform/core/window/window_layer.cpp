/*
 * Holds the single layer object with all shared window state, checks handles against its live set
 * and frees the records of destroyed windows. A destroyed record is freed in two steps: it is
 * emptied and kept as a tombstone, then dropped once enough later ones have followed.
 */
#include "platform/core/window/descriptor_watch.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/backend/backend.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

// A stale handle would have to outlive this many later windows before its
// address could belong to a new one; about 1 MB of emptied records at most.
constexpr std::size_t kTombstones = 4096;

}  // namespace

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

// Compares the address without reading through it, so stale handles can be asked about.
WindowObject* Find(HWND window) {
  return Layer().live.count(window) ? window : nullptr;
}

HWND TopLevelOf(HWND window) {
  WindowObject* w = Find(window);
  while (w && (w->style & WS_CHILD) && Find(w->parent)) w = w->parent;
  return w;
}

void ReleaseDestroyedWindows() {
  WindowLayer& layer = Layer();
  // Destroyed records with no call running on them go to the back; a busy one stays until a later
  // pass.
  auto released = std::stable_partition(layer.objects.begin(), layer.objects.end(),
                                        [](const auto& w) { return !w->destroyed || w->busy > 0; });
  for (auto it = released; it != layer.objects.end(); ++it) {
    **it = WindowObject{};
    (*it)->destroyed = true;
    layer.tombstones.push_back(std::move(*it));
  }
  layer.objects.erase(released, layer.objects.end());
  while (layer.tombstones.size() > kTombstones) layer.tombstones.pop_front();
}

void ResetWindowSystem() {
  WindowLayer& layer = Layer();
  while (!layer.zOrder.empty()) DestroyWindow(layer.zOrder.front());
  // Cleared after the windows are destroyed, since their WM_DESTROY handlers may still post
  // messages.
  layer.queue.clear();
  layer.quitPending = false;
  layer.quitCode = 0;
  layer.timers.clear();
  layer.focus = nullptr;
  layer.active = nullptr;
  layer.modalDialogs.clear();
  layer.messageBoxes.clear();
  layer.modalLoops.clear();
  layer.servingPaint = false;
  layer.lastServed = 0;
  ForgetDescriptorWatches();
  std::erase_if(layer.classes, [](const auto& c) { return !c->builtIn; });
  ReleaseDestroyedWindows();
}
