/*
 * Copies window state out of the layer's records for callers that must not change it. Each query
 * looks the handle up first and returns false or an empty list for a window that is gone. Results
 * are copies, so a caller may keep or walk them while windows come and go.
 */
#include "platform/core/window/window_info.h"

#include "platform/core/window/controls.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

// The class name decides first; for statics and buttons the type bits of the style refine it.
// Button types not listed count as push buttons, other classes as None.
ControlKind KindOf(const WindowObject& w) {
  const std::string& name = w.windowClass->name;
  if (name == EDIT_CLASS) return ControlKind::Edit;
  if (name == LISTBOX_CLASS) return ControlKind::ListBox;
  if (name == STATIC_CLASS) {
    return (w.style & SS_TYPEMASK) == SS_ICON ? ControlKind::StaticIcon : ControlKind::StaticText;
  }
  if (name != BUTTON_CLASS) return ControlKind::None;
  switch (w.style & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON: return ControlKind::DefPushButton;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return ControlKind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return ControlKind::RadioButton;
    case BS_GROUPBOX: return ControlKind::GroupBox;
    default: return ControlKind::PushButton;
  }
}

}  // namespace

bool GetWindowInfo(HWND window, WindowInfo* info) {
  const WindowObject* w = Find(window);
  if (!w || !info) return false;
  *info = WindowInfo{};
  info->className = w->windowClass->name;
  info->text = w->text;
  info->style = w->style;
  info->scrollBars = ScrollBarsShown(*w);
  info->id = w->id;
  // The icon's rectangle while minimized, whereas normalRect below keeps the restored one.
  info->rect = OuterRect(*w);
  info->normalRect = w->rect;
  info->visible = (w->style & WS_VISIBLE) != 0;
  info->minimized = IsIconic(window) != FALSE;
  info->enabled = !(w->style & WS_DISABLED);
  info->topMost = (w->exStyle & WS_EX_TOPMOST) != 0;
  // Only a child reports a parent; a top-level window has its owner instead.
  info->parent = (w->style & WS_CHILD) ? w->parent : nullptr;
  info->owner = w->owner;
  info->classIcon = w->windowClass->icon;
  info->kind = KindOf(*w);
  info->checked = w->checked;
  info->icon = w->icon;
  info->isDialog = w->dialog != nullptr;
  if (w->dialog) {
    info->dialogTemplate = w->dialog->templateName;
    info->dialogEnded = w->dialog->ended;
  }
  return true;
}

bool GetListBoxInfo(HWND listBox, ListBoxInfo* info) {
  const WindowObject* w = Find(listBox);
  if (!w || !w->listBox || !info) return false;
  *info = *w->listBox;
  return true;
}

bool GetListBoxLayout(HWND listBox, ListBoxLayout* layout) {
  const WindowObject* w = Find(listBox);
  if (!w || !w->listBox || !layout) return false;
  // Held by reference so that the items are counted and not copied.
  const ListBoxData& data = *w->listBox;
  *layout = {int(data.items.size()), data.itemHeight, data.horizontalExtent, data.horizontalPos, data.topIndex};
  return true;
}

std::vector<HWND> TopLevelWindows() { return Layer().zOrder; }

std::vector<HWND> ChildWindows(HWND parent) {
  const WindowObject* w = Find(parent);
  return w ? w->children : std::vector<HWND>{};
}

std::vector<HWND> OpenDialogs() { return Layer().modalDialogs; }
