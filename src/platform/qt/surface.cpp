/*
 * Keeps a window's drawn content in an image, so Qt can repaint exposed parts without asking the
 * program. Surfaces register by window handle, and SurfaceOf finds them for drawing.
 */
#include "platform/qt/surface.h"

#include <QPainter>
#include <QPaintEvent>

#include <map>

#include "platform/core/window/window.h"

namespace {

std::map<HWND, Surface*>& Surfaces() {
  static std::map<HWND, Surface*> surfaces;
  return surfaces;
}

}  // namespace

Surface::Surface(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
  // Qt no longer clears the background, so paintEvent must cover the whole exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Surfaces()[window] = this;
}

Surface::~Surface() {
  auto found = Surfaces().find(window_);
  // A newer surface may have taken over the same handle; its entry must stay.
  if (found != Surfaces().end() && found->second == this) Surfaces().erase(found);
}

QImage& Surface::Picture() {
  RECT client{};
  GetClientRect(window_, &client);
  // At least 1 by 1, since a painter cannot open on an empty image.
  const QSize size(std::max(1, client.right), std::max(1, client.bottom));
  if (picture_.size() != size) {
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(palette().color(QPalette::Window));
    // Old content stays at the top left: growing adds background colour, shrinking crops. The
    // temporary painter ends with this statement, before the image is moved.
    QPainter(&grown).drawImage(0, 0, picture_);
    picture_ = std::move(grown);
  }
  return picture_;
}

void Surface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  painter.drawImage(event->rect().topLeft(), Picture(), event->rect());
}

Surface* SurfaceOf(HWND window) {
  auto found = Surfaces().find(window);
  return found == Surfaces().end() ? nullptr : found->second;
}
