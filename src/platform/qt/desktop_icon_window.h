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
// Asks again for the states of a shown desktop icon (after a dialog or box
// of the program has gone, which some window managers take them away for).
void ReassertDesktopIcon(QWidget& view);
// `view` is an ordinary window again: no hints at its next show, no shape.
void LeaveDesktopIcon(QWidget& view);

// Whether a compositing manager runs on the screen.
bool CompositorRuns();

// The icon at `iconAt` and the caption in its own box; the rest of the
// window transparent, or shaped away.
void PaintDesktopIcon(QWidget& view, QPainter& painter, const QPixmap& icon, QPoint iconAt, const QRect& captionBox,
                      const QString& caption);
