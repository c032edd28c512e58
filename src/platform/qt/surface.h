// The client area of a window that device contexts draw on: a picture kept
// between paints, shown by a widget.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/core/types.h"

class Surface : public QWidget {
 public:
  Surface(HWND window, QWidget* parent);
  ~Surface() override;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // The picture, sized to the window's client area (what was drawn stays).
  QImage& Picture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HWND window_;
  QImage picture_;
};

// The surface of a window; null when it has none.
Surface* SurfaceOf(HWND window);
