#include "platform/qt/button_views.h"

#include "platform/core/window/input.h"
#include "platform/core/window/window.h"
#include "platform/qt/qt_text.h"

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

}  // namespace

PushButtonView::PushButtonView(HWND window, QWidget* parent) : QPushButton(parent), WindowView(window) {
  Wire(this, window);
}

void PushButtonView::SyncText() { setText(ToQt(Info().text)); }

void PushButtonView::SyncState() {
  setDefault(Info().kind == ControlKind::DefPushButton);
  TakeLayerFocus(this, Window());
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
