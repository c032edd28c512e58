/*
 * Wraps an icon's pixels in a QImage that merely borrows them, then copies at once, so the result
 * can outlive the icon.
 */
#include "platform/qt/qt_icon.h"

QImage ImageOfIcon(const IconObject& icon) {
  return QImage(reinterpret_cast<const uchar*>(icon.pixels.data()), ICON_SIZE, ICON_SIZE,
                ICON_SIZE * 4, QImage::Format_ARGB32)
      .copy();
}

QPixmap PixmapOfIcon(HICON icon) {
  const IconObject* pixels = IconPixels(icon);
  return pixels ? QPixmap::fromImage(ImageOfIcon(*pixels)) : QPixmap();
}
