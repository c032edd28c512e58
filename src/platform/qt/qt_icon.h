// Icons of the layer as Qt images.
#pragma once

#include <QImage>
#include <QPixmap>

#include "platform/core/gdi/icon.h"

QImage ImageOfIcon(const IconObject& icon);
// An empty pixmap for a null or unknown icon.
QPixmap PixmapOfIcon(HICON icon);
