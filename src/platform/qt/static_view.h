// A static control: a plain-text label (never markup) or an icon.
#pragma once

#include <QLabel>

#include "platform/qt/window_view.h"

class StaticView : public QLabel, public WindowView {
 public:
  StaticView(HWND window, QWidget* parent);
  QWidget* Widget() override { return this; }
  void SyncText() override;
  void SyncStyle() override;
  void SyncState() override;
};
