/*
 * Keeps a window's handle on a widget as a dynamic property, found again through its parents.
 */
#include "platform/qt/widget_window.h"

#include <QVariant>

namespace {
constexpr char kProperty[] = "zupoWindow";
}  // namespace

void MarkWidgetWindow(QWidget* widget, HWND window) {
  widget->setProperty(kProperty, QVariant::fromValue(reinterpret_cast<quintptr>(window)));
}

HWND WindowOfWidget(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    const QVariant mark = widget->property(kProperty);
    // A marked null handle also ends the search.
    if (mark.isValid()) return reinterpret_cast<HWND>(mark.value<quintptr>());
  }
  return nullptr;
}
