/*
 * Picks the view class for a window from its WindowInfo: a window without a parent becomes a
 * TopLevelView whatever its kind, and a child gets the view for its control kind, built on the
 * host widget.
 */
#include "platform/qt/make_view.h"

#include "platform/qt/button_views.h"
#include "platform/qt/edit_view.h"
#include "platform/qt/list_box_view.h"
#include "platform/qt/static_view.h"
#include "platform/qt/top_level_view.h"

std::unique_ptr<WindowView> MakeView(HWND window, QWidget* host) {
  WindowInfo info;
  if (!GetWindowInfo(window, &info)) return nullptr;
  if (!info.parent) return std::make_unique<TopLevelView>(window);
  // This test must follow the one for top-level windows, which come with a null host.
  if (!host) return nullptr;
  switch (info.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: return std::make_unique<PushButtonView>(window, host);
    case ControlKind::CheckBox: return std::make_unique<CheckBoxView>(window, host);
    case ControlKind::RadioButton: return std::make_unique<RadioButtonView>(window, host);
    case ControlKind::GroupBox: return std::make_unique<GroupBoxView>(window, host);
    case ControlKind::Edit: return std::make_unique<EditView>(window, host);
    case ControlKind::StaticText:
    case ControlKind::StaticIcon: return std::make_unique<StaticView>(window, host);
    case ControlKind::ListBox: return std::make_unique<ListBoxView>(window, host);
    case ControlKind::None: return nullptr;
  }
  // Reached only by a kind that matches no case above.
  return nullptr;
}
