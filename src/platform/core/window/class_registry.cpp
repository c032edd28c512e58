/*
 * Keeps the list of window classes in Layer() and finds them by name without regard to case. The
 * built-in ones are added lazily: FindClass makes sure of them before it searches, and registering
 * and unregistering both go through it. A program's class therefore cannot take a built-in name,
 * even when it registers first.
 */
#include "platform/core/window/controls.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

void AddBuiltIn(const char* name, WNDPROC proc) {
  auto record = std::make_shared<WindowClassRecord>();
  record->name = name;
  record->proc = proc;
  record->cursor = LoadCursor(nullptr, IDC_ARROW);
  record->builtIn = true;
  Layer().classes.push_back(record);
}

std::shared_ptr<WindowClassRecord> Lookup(const char* name) {
  for (const auto& record : Layer().classes) {
    if (lstrcmpi(record->name.c_str(), name) == 0) return record;
  }
  return nullptr;
}

void EnsureBuiltIns() {
  // The built-ins are added together and UnregisterClass refuses them, so finding BUTTON stands
  // for the whole set.
  if (Lookup(BUTTON_CLASS)) return;
  AddBuiltIn(BUTTON_CLASS, ButtonProc);
  AddBuiltIn(EDIT_CLASS, EditProc);
  AddBuiltIn(STATIC_CLASS, StaticProc);
  AddBuiltIn(LISTBOX_CLASS, ListBoxProc);
  AddBuiltIn(DIALOG_CLASS, DialogWindowProc);
}

}  // namespace

std::shared_ptr<WindowClassRecord> FindClass(const char* name) {
  if (!name) return nullptr;
  EnsureBuiltIns();
  return Lookup(name);
}

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName ||
      !windowClass->lpfnWndProc || FindClass(windowClass->lpszClassName)) {
    return 0;
  }
  auto record = std::make_shared<WindowClassRecord>();
  record->name = windowClass->lpszClassName;
  record->proc = windowClass->lpfnWndProc;
  record->icon = windowClass->hIcon;
  record->background = windowClass->hbrBackground;
  record->cursor = windowClass->hCursor;
  Layer().classes.push_back(record);
  return ATOM(0xC000 + Layer().classes.size());
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  auto record = FindClass(className);
  if (!record || record->builtIn) return FALSE;
  // Only the list's reference goes: records are shared, so one that a window still holds stays
  // alive.
  std::erase(Layer().classes, record);
  return TRUE;
}

// Cursors are drawn by the backend; the layer only hands out a shape handle.
struct CursorObject {
  const char* name;
};

HCURSOR LoadCursor(HINSTANCE, const char* name) {
  // The handle is this object's address, so it must be static to outlive the call.
  static CursorObject arrow{IDC_ARROW};
  return name ? &arrow : nullptr;
}
