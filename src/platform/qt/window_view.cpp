#include "platform/qt/window_view.h"

#include <QEvent>
#include <QFocusEvent>

#include "platform/core/window/window.h"

WindowInfo WindowView::Info() const {
  WindowInfo info;
  GetWindowInfo(window_, &info);
  return info;
}

void WindowView::SyncGeometry() {
  const RECT r = Info().rect;
  Widget()->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void WindowView::SyncShown() { Widget()->setVisible(Info().visible); }

void WindowView::SyncEnabled() { Widget()->setEnabled(Info().enabled); }

void WindowView::SyncAll() {
  SyncStyle();
  SyncGeometry();
  SyncText();
  SyncState();
  SyncIcon();
  SyncEnabled();
  SyncStacking();
  SyncShown();
}

namespace {

// The focused control always shows its focus frame, as after a key press,
// also when the focus came by the mouse or from the layer.
void ShowFocusFrame(QWidget* widget) {
  QWidget* window = widget->window();
  if (window->testAttribute(Qt::WA_KeyboardFocusChange)) return;
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  widget->update();
}

// Tells the layer when the user puts the focus on the control with the mouse
// or by going backwards through the tab stops (forward Tab goes through the layer).
class FocusFollower : public QObject {
 public:
  FocusFollower(QWidget* widget, HWND window) : QObject(widget), window_(window) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      ShowFocusFrame(static_cast<QWidget*>(parent()));
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::BacktabFocusReason ||
                          reason == Qt::ShortcutFocusReason;
      if (byUser && IsWindow(window_) && GetFocus() != window_) SetFocus(window_);
    }
    return false;
  }

 private:
  HWND window_;
};

}  // namespace

void FollowLayerFocus(QWidget* widget, HWND window) {
  widget->installEventFilter(new FocusFollower(widget, window));
}

bool TakeLayerFocus(QWidget* widget, HWND window) {
  if (GetFocus() != window || widget->hasFocus()) return false;
  widget->setFocus(Qt::OtherFocusReason);
  ShowFocusFrame(widget);
  return true;
}

HWND TopLevelWindowOf(HWND window) {
  while (window && (GetWindowLong(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
  return window;
}
