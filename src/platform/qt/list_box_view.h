// The owner-drawn list box: its items are drawn by the program on the list
// box's surface; the view adds the border and the scroll bars the list box
// shows (those of its style that are needed), and posts the user's scrolling
// to the list box: the bars, the wheel and the scroll keys, with or without bars.
#pragma once

#include <QScrollBar>
#include <QWidget>

#include "platform/qt/surface.h"
#include "platform/qt/window_view.h"

class ListBoxView : public QWidget, public WindowView {
 public:
  ListBoxView(HWND window, QWidget* parent);
  QWidget* Widget() override { return this; }

  void SyncGeometry() override;
  void SyncStyle() override { SyncGeometry(); }
  void SyncState() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void SyncScrollBars();

  Surface items_;
  QScrollBar vertical_;
  QScrollBar horizontal_;
  bool syncing_ = false;
  bool syncQueued_ = false;  // SyncState's geometry waits for the event loop
  int wheelRest_ = 0;  // turned, less than a line
};
