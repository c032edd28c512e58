// Buttons of the layer: push buttons, check boxes, radio buttons, group boxes.
// A click goes to the layer (InputClick), which decides the check state; the
// widgets never change it themselves.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/window_view.h"

class PushButtonView : public QPushButton, public WindowView {
 public:
  PushButtonView(HWND window, QWidget* parent);
  QWidget* Widget() override { return this; }
  void SyncText() override;
  void SyncState() override;
};

class CheckBoxView : public QCheckBox, public WindowView {
 public:
  CheckBoxView(HWND window, QWidget* parent);
  QWidget* Widget() override { return this; }
  void SyncText() override;
  void SyncState() override;

 protected:
  void nextCheckState() override {}
};

class RadioButtonView : public QRadioButton, public WindowView {
 public:
  RadioButtonView(HWND window, QWidget* parent);
  QWidget* Widget() override { return this; }
  void SyncText() override;
  void SyncState() override;

 protected:
  void nextCheckState() override {}
};

class GroupBoxView : public QGroupBox, public WindowView {
 public:
  GroupBoxView(HWND window, QWidget* parent);
  QWidget* Widget() override { return this; }
  void SyncText() override;
};
