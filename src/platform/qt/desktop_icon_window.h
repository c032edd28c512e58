// The icon face of a top-level window as a desktop icon: out of the task bar
// and the pager, on every workspace, and only the icon and its caption box to
// be seen: the rest is transparent where a compositor runs, and shaped away
// (XShape) where none does.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>

// From now on `view` is a desktop icon each time it is shown. Called before
// its native window exists, it gets an alpha channel where a compositor runs.
void MakeDesktopIcon(QWidget& view);
// `view` is an ordinary window again: no hints at its next show, no shape.
void LeaveDesktopIcon(QWidget& view);

// Whether a compositing manager runs on the screen.
bool CompositorRuns();

// The width of an icon window with this caption.
int DesktopIconWidth(const QString& caption);

// The icon centred at the top, the caption in its own box under it; the
// window's shape follows them.
void PaintDesktopIcon(QWidget& view, QPainter& painter, const QPixmap& icon, const QString& caption);
