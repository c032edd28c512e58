// The icon face of a top-level window as a desktop icon: out of the task bar
// and the pager, on every workspace, and only the icon and its caption box to
// be seen: the rest is transparent where a compositor runs, and shaped away
// (XShape) where none does.
#pragma once

#include <QPainter>
#include <QRegion>
#include <QString>
#include <QWidget>

#include "platform/qt/icon_pictures.h"

// From now on `view` is a desktop icon each time it is shown. Called before
// its native window exists, it gets an alpha channel where a compositor runs.
void MakeDesktopIcon(QWidget& view);
// Asks again for the states of a shown desktop icon (after a dialog or box
// of the program has gone, which some window managers take them away for).
void ReassertDesktopIcon(QWidget& view);
// `view` is an ordinary window again: no hints at its next show.
void LeaveDesktopIcon(QWidget& view);

// Whether a compositing manager runs on the screen.
bool CompositorRuns();

// Whether the window's transparent pixels show what lies under it: it has an
// alpha channel and a compositor runs (asks the X server).
bool ShowsTransparency(const QWidget& view);
// What a window that does not show transparency is cut to: the icon's own
// pixels at `iconAt` and the caption box.
QRegion DesktopIconShape(const IconPicture* icon, QPoint iconAt, const QRect& captionBox);

// The icon at `iconAt` and the caption in its own box, the rest of the window
// transparent or in the desktop's colour.
void PaintDesktopIcon(QWidget& view, QPainter& painter, const IconPicture* icon, QPoint iconAt,
                      const QRect& captionBox, const QString& caption);
// Only the icon's square, for the next frame of an animation; its background
// transparent or in the desktop's colour.
void PaintDesktopIconFrame(QPainter& painter, const IconPicture* icon, QPoint iconAt, bool transparent);
