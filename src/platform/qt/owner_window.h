// A Qt window that belongs to a window of the layer (a message box or a
// chooser opened by a dialog, a popup owned by the icon) is transient for the
// view of that window's top-level window (WM_TRANSIENT_FOR on X11): the
// window manager keeps it above its owner, in the owner's stacking layer
// (also when the owner stays on top), and raises them together.
#pragma once

#include <QWidget>

#include "platform/core/types.h"

void KeepAboveOwner(QWidget* window, HWND owner);
