#include "platform/qt/key_router.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

#include "platform/core/window/input.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"
#include "platform/qt/widget_window.h"
#include "platform/qt/window_view.h"

namespace {

bool IsInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

// The layer's key for a Qt key press; 0 for one the widgets handle themselves.
WPARAM LayerKey(const QKeyEvent& key, const QWidget& widget) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier) return 0;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: return VK_TAB;
    // The arrow keys move among buttons; edits and lists keep them.
    case Qt::Key_Up: return qobject_cast<const QAbstractButton*>(&widget) ? VK_UP : 0;
    case Qt::Key_Down: return qobject_cast<const QAbstractButton*>(&widget) ? VK_DOWN : 0;
    case Qt::Key_Left: return qobject_cast<const QAbstractButton*>(&widget) ? VK_LEFT : 0;
    case Qt::Key_Right: return qobject_cast<const QAbstractButton*>(&widget) ? VK_RIGHT : 0;
    default: return 0;
  }
}

}  // namespace

bool KeyRouter::eventFilter(QObject* object, QEvent* event) {
  if (!object->isWidgetType() || !IsInputEvent(event->type())) return false;
  const auto* widget = static_cast<QWidget*>(object);
  const HWND window = WindowOfWidget(widget);
  if (!window || !IsWindow(window)) return false;
  const HWND top = TopLevelWindowOf(window);
  if (!IsWindowEnabled(top)) {
    if (event->type() == QEvent::MouseButtonPress) InputPressWindow(top);
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const WPARAM key = LayerKey(*static_cast<QKeyEvent*>(event), *widget);
  if (key == 0) return false;
  WindowInfo info;
  GetWindowInfo(top, &info);
  // In a dialog the key goes to the control with the focus; elsewhere to the window.
  InputKey(info.isDialog ? window : top, key);
  return true;
}
