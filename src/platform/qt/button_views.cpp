#include "platform/qt/button_views.h"

#include "platform/core/window/input.h"
#include "platform/core/window/window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/view_registry.h"

namespace {

// Common set-up: the click goes to the layer; WS_TABSTOP decides whether Tab stops here.
template <typename Button>
void Wire(Button* button, HWND window) {
  QObject::connect(button, &QAbstractButton::clicked, [window] { InputClick(window); });
  WindowInfo info;
  GetWindowInfo(window, &info);
  button->setFocusPolicy((info.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  FollowLayerFocus(button, window);
}

// Drawn as the default button: the push button with the focus, else the
// dialog's default one while no push button has the focus (Enter presses it).
bool LooksDefault(HWND button) {
  WindowInfo focused;
  const HWND focus = GetFocus();
  const bool pushFocused = focus && GetParent(focus) == GetParent(button) && GetWindowInfo(focus, &focused) &&
                           (focused.kind == ControlKind::PushButton || focused.kind == ControlKind::DefPushButton);
  WindowInfo info;
  GetWindowInfo(button, &info);
  return pushFocused ? focus == button : info.kind == ControlKind::DefPushButton;
}

}  // namespace

PushButtonView::PushButtonView(HWND window, QWidget* parent) : QPushButton(parent), WindowView(window) {
  Wire(this, window);
}

void PushButtonView::SyncText() { setText(ToQt(Info().text)); }

// The focus moving to or from a push button changes which one looks default.
void PushButtonView::SyncState() {
  TakeLayerFocus(this, Window());
  for (HWND sibling : ChildWindows(GetParent(Window()))) {
    if (auto* view = dynamic_cast<PushButtonView*>(ViewOf(sibling))) view->setDefault(LooksDefault(sibling));
  }
}

CheckBoxView::CheckBoxView(HWND window, QWidget* parent) : QCheckBox(parent), WindowView(window) {
  Wire(this, window);
}

void CheckBoxView::SyncText() { setText(ToQt(Info().text)); }

void CheckBoxView::SyncState() {
  setChecked(Info().checked != 0);
  TakeLayerFocus(this, Window());
}

RadioButtonView::RadioButtonView(HWND window, QWidget* parent) : QRadioButton(parent), WindowView(window) {
  setAutoExclusive(false);
  Wire(this, window);
}

void RadioButtonView::SyncText() { setText(ToQt(Info().text)); }

void RadioButtonView::SyncState() {
  setChecked(Info().checked != 0);
  TakeLayerFocus(this, Window());
}

GroupBoxView::GroupBoxView(HWND window, QWidget* parent) : QGroupBox(parent), WindowView(window) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupBoxView::SyncText() { setTitle(ToQt(Info().text)); }
