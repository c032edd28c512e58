/*
 * Shows a list box of the layer as a Qt widget and carries state both ways. Geometry, ranges and
 * positions are read from the layer in SyncGeometry and SyncScrollBars. What the user does goes
 * back as posted messages, InputWheel or InputKey, and the view never scrolls the items itself.
 * The syncing_ flag keeps the first direction from setting off the second.
 */
#include "platform/qt/list_box_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "platform/core/window/input.h"
#include "platform/core/window/listbox.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"

namespace {

constexpr int kWheelLines = 3;  // as the layer scrolls for a notch

WPARAM ScrollKey(const QKeyEvent& key) {
  // Arrows on the keypad carry KeypadModifier, so it is masked out; with any other modifier, as in
  // Shift+Down, the key is no scroll key.
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
  switch (key.key()) {
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    default: return 0;
  }
}

}  // namespace

ListBoxView::ListBoxView(HWND window, QWidget* parent)
    : QWidget(parent), WindowView(window), items_(window, this), vertical_(Qt::Vertical, this),
      horizontal_(Qt::Horizontal, this) {
  setFocusPolicy(Qt::ClickFocus);
  FollowLayerFocus(this, window);
  // Setting a range or value in code emits valueChanged too; without the check, a position just
  // read from the layer would be posted back to it.
  QObject::connect(&vertical_, &QScrollBar::valueChanged, [this](int value) {
    if (!syncing_) PostMessage(Window(), LB_SETTOPINDEX, WPARAM(value), 0);
  });
  QObject::connect(&horizontal_, &QScrollBar::valueChanged, [this](int value) {
    if (!syncing_) PostMessage(Window(), LB_SETHORIZONTALPOS, WPARAM(value), 0);
  });
}

void ListBoxView::SyncGeometry() {
  WindowView::SyncGeometry();
  const WindowInfo info = Info();
  RECT client{};
  POINT origin{};
  GetClientRect(Window(), &client);
  ClientToScreen(Window(), &origin);
  RECT outer{};
  GetWindowRect(Window(), &outer);
  // Both points are in screen coordinates; their difference is where the client area starts inside
  // this widget.
  const int left = origin.x - outer.left;
  const int top = origin.y - outer.top;
  items_.setGeometry(left, top, client.right, client.bottom);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // The bars lie outside the client rectangle, to its right and below it, so the items keep the
  // full client size.
  vertical_.setVisible((info.scrollBars & WS_VSCROLL) != 0);
  vertical_.setGeometry(left + client.right, top, bar, client.bottom);
  horizontal_.setVisible((info.scrollBars & WS_HSCROLL) != 0);
  horizontal_.setGeometry(left, top + client.bottom, client.right, bar);
  SyncScrollBars();
  update();
}

// New items or another extent may bring a scroll bar or take one away. A
// list filled item by item asks after every item: the bars follow once, at
// the event loop's next pass.
void ListBoxView::SyncState() {
  if (!syncQueued_) {
    syncQueued_ = true;
    // With this view as the context, Qt drops the queued call if the view is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
          syncQueued_ = false;
          SyncGeometry();
        },
        Qt::QueuedConnection);
  }
  TakeLayerFocus(this, Window());
}

void ListBoxView::SyncScrollBars() {
  ListBoxLayout list;
  if (!GetListBoxLayout(Window(), &list)) return;
  RECT client{};
  GetClientRect(Window(), &client);
  const int count = list.itemCount;
  // Whole lines that fit, at least one: a height of 100 with lines of 16 gives 6, so 20 items let
  // the top index run from 0 to 14. The inner max prevents a division by zero.
  const int visible = std::max(1, client.bottom / std::max(1, list.itemHeight));
  syncing_ = true;
  vertical_.setRange(0, std::max(0, count - visible));
  vertical_.setPageStep(visible);
  vertical_.setValue(list.topIndex);
  horizontal_.setRange(0, std::max(0, list.horizontalExtent - client.right));
  horizontal_.setPageStep(std::max(1, client.right));
  horizontal_.setSingleStep(std::max(1, client.right / 16));
  horizontal_.setValue(list.horizontalPos);
  syncing_ = false;
}

void ListBoxView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  if (Info().style & WS_BORDER) {
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, hence the
    // -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// The layer scrolls by whole lines; a fine-grained wheel adds up to them.
void ListBoxView::wheelEvent(QWheelEvent* event) {
  wheelRest_ += event->angleDelta().y();
  // With a WHEEL_DELTA of 120 a line is 40 units: a turn of 50 gives one line, sends 40 and keeps
  // 10 for the next event. Division rounds toward zero, so both directions behave alike.
  const int lines = wheelRest_ * kWheelLines / WHEEL_DELTA;
  if (lines != 0) {
    const int delta = lines * WHEEL_DELTA / kWheelLines;
    wheelRest_ -= delta;
    InputWheel(Window(), delta);
  }
  event->accept();
}

void ListBoxView::keyPressEvent(QKeyEvent* event) {
  const WPARAM key = ScrollKey(*event);
  if (key == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  InputKey(Window(), key);
  event->accept();
}

// Presses on the lines are the list box's own: they do not move the window.
void ListBoxView::mousePressEvent(QMouseEvent* event) { event->accept(); }
