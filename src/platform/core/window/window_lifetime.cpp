/*
 * Creates and destroys windows and delivers messages to their procedures. CreateWindow enters the
 * record in the layer before WM_CREATE, so the procedure can already use the handle, and shows the
 * window only afterwards. DestroyWindow takes owned windows and children down first, then the
 * window itself. The busy count shared with SendMessage keeps a record in memory while any call
 * still runs on it.
 */
#include <algorithm>

#include "platform/core/window/controls.h"
#include "platform/core/window/menu.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

constexpr int kDefaultX = 40;
constexpr int kDefaultY = 40;
constexpr int kDefaultWidth = 400;
constexpr int kDefaultHeight = 300;

int OrDefault(int value, int fallback) { return value == CW_USEDEFAULT ? fallback : value; }

void Unlink(WindowObject& w) {
  WindowLayer& layer = Layer();
  if (WindowObject* parent = Find(w.parent)) std::erase(parent->children, &w);
  std::erase(layer.zOrder, &w);
  // Activation passes to the owner, or to none if there is no live owner.
  if (layer.active == &w) layer.active = Find(w.owner);
  layer.live.erase(&w);
}

}  // namespace

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* param) {
  auto windowClass = FindClass(className);
  if (!windowClass) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  if (child && !Find(parent)) return nullptr;

  auto object = std::make_unique<WindowObject>();
  WindowObject* w = object.get();
  w->windowClass = windowClass;
  w->proc = windowClass->proc;
  w->instance = instance;
  w->text = title ? title : "";
  // Visibility is held back until WM_CREATE is done, so that ShowWindow sees a hidden window and
  // sends WM_SHOWWINDOW.
  w->style = style & ~WS_VISIBLE;
  x = OrDefault(x, child ? 0 : kDefaultX);
  y = OrDefault(y, child ? 0 : kDefaultY);
  width = std::max(0, OrDefault(width, kDefaultWidth));
  height = std::max(0, OrDefault(height, kDefaultHeight));
  w->rect = {x, y, x + width, y + height};
  w->editLimit = EDIT_DEFAULT_LIMIT;
  if (child) {
    w->parent = parent;
    // For a child the menu argument carries the control's id.
    w->id = int(reinterpret_cast<std::intptr_t>(menu));
  } else {
    // A child given as parent is replaced by the top-level window around it.
    w->owner = TopLevelOf(parent);
  }

  WindowLayer& layer = Layer();
  layer.live.insert(w);
  layer.objects.push_back(std::move(object));
  if (child) parent->children.push_back(w);
  Backend().WindowCreated(w);
  if (!child) Restack(w, HWND_TOP);

  CREATESTRUCT create;
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.cy = height;
  create.cx = width;
  create.y = y;
  create.x = x;
  create.style = LONG(style);
  create.lpszName = title;
  create.lpszClass = className;
  if (SendMessage(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(w);
    return nullptr;
  }
  // The WM_CREATE handler may have destroyed the window itself.
  if (!Find(w)) return nullptr;
  ReportClientSize(w);
  if (style & WS_VISIBLE) {
    if (child) {
      w->style |= WS_VISIBLE;
      Backend().WindowShown(w, true);
      InvalidateTree(w, true);
    } else {
      ShowWindow(w, (style & WS_MINIMIZE) ? SW_SHOWMINNOACTIVE : SW_SHOW);
    }
  }
  return Find(w);
}

BOOL DestroyWindow(HWND window) {
  WindowObject* w = Find(window);
  if (!w || w->destroying) return FALSE;
  // Stops a second entry, for instance from a WM_DESTROY handler that destroys its own window.
  w->destroying = true;
  ++w->busy;

  // Collected first, because each DestroyWindow removes entries from the list being walked.
  std::vector<HWND> owned;
  for (HWND other : Layer().zOrder) {
    if (other->owner == window) owned.push_back(other);
  }
  for (HWND other : owned) DestroyWindow(other);
  const std::vector<HWND> children = w->children;
  for (HWND child : children) DestroyWindow(child);

  if (w->style & WS_VISIBLE) {
    w->style &= ~WS_VISIBLE;
    Backend().WindowShown(window, false);
  }
  ForgetFocus(window);
  SendMessage(window, WM_DESTROY, 0, 0);
  // Done after WM_DESTROY, so that timers and messages the handler added go too.
  KillWindowTimers(window);
  PurgeWindowMessages(window);
  if (w->systemMenu) DestroyMenu(w->systemMenu);
  Unlink(*w);
  Backend().WindowDestroyed(window);
  w->destroyed = true;
  --w->busy;
  ReleaseDestroyedWindows();
  return TRUE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = Find(window);
  if (!w) return 0;
  ++w->busy;
  const LRESULT result = w->proc(window, message, wParam, lParam);
  --w->busy;
  // Only the outermost call on a destroyed window reaches a count of 0 and lets the record go.
  if (w->destroyed && w->busy == 0) ReleaseDestroyedWindows();
  return result;
}
