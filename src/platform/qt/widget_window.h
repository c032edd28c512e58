// Which window of the layer a widget shows.
#pragma once

#include <QWidget>

#include "platform/core/types.h"

void MarkWidgetWindow(QWidget* widget, HWND window);
// The window of the widget or of its nearest marked ancestor; null for none.
HWND WindowOfWidget(const QWidget* widget);
