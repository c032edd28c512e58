#include "platform/qt/list_box_view.h"

#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "platform/core/window/listbox.h"
#include "platform/core/window/window.h"

namespace {

constexpr int kWheelLines = 3;

}  // namespace

ListBoxView::ListBoxView(HWND window, QWidget* parent)
    : QWidget(parent), WindowView(window), items_(window, this), vertical_(Qt::Vertical, this),
      horizontal_(Qt::Horizontal, this) {
  setFocusPolicy(Qt::ClickFocus);
  FollowLayerFocus(this, window);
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
  const int left = origin.x - outer.left;
  const int top = origin.y - outer.top;
  items_.setGeometry(left, top, client.right, client.bottom);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  vertical_.setVisible((info.scrollBars & WS_VSCROLL) != 0);
  vertical_.setGeometry(left + client.right, top, bar, client.bottom);
  horizontal_.setVisible((info.scrollBars & WS_HSCROLL) != 0);
  horizontal_.setGeometry(left, top + client.bottom, client.right, bar);
  SyncScrollBars();
  update();
}

// New items or another extent may bring a scroll bar or take one away.
void ListBoxView::SyncState() {
  SyncGeometry();
  TakeLayerFocus(this, Window());
}

void ListBoxView::SyncScrollBars() {
  ListBoxInfo list;
  if (!GetListBoxInfo(Window(), &list)) return;
  RECT client{};
  GetClientRect(Window(), &client);
  const int count = int(list.items.size());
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
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void ListBoxView::wheelEvent(QWheelEvent* event) {
  if (!vertical_.isVisible()) return;
  const int steps = event->angleDelta().y() / 120;
  if (steps != 0) vertical_.setValue(vertical_.value() - steps * kWheelLines);
  event->accept();
}

// Presses on the lines are the list box's own: they do not move the window.
void ListBoxView::mousePressEvent(QMouseEvent* event) { event->accept(); }
