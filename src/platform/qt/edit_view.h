// An edit control: a line edit whose typing reaches the layer as Shift-JIS
// text (InputEditText); what the layer then holds is shown.
#pragma once

#include <QLineEdit>

#include "platform/qt/window_view.h"

class EditView : public QLineEdit, public WindowView {
 public:
  EditView(HWND window, QWidget* parent);
  QWidget* Widget() override { return this; }
  void SyncText() override;
  void SyncStyle() override;
  void SyncState() override;
};
