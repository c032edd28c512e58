// The view for a window the layer has just created.
#pragma once

#include <memory>

#include "platform/qt/window_view.h"

// `host` is the parent's client area for a child control, null for a
// top-level window. Null for a child of a kind that has no face.
std::unique_ptr<WindowView> MakeView(HWND window, QWidget* host);
