// The Qt face of one window of the layer. The layer owns the window; its view
// shows what GetWindowInfo says and turns the user's actions into input.h calls.
#pragma once

#include <QWidget>

#include "platform/core/types.h"
#include "platform/core/window/window_info.h"

class WindowView {
 public:
  explicit WindowView(HWND window) : window_(window) {}
  virtual ~WindowView() = default;
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  HWND Window() const { return window_; }
  virtual QWidget* Widget() = 0;
  // Where the window's children are placed: its client area.
  virtual QWidget* ChildHost() { return Widget(); }

  // Each brings the widget up to date with one part of the window's state.
  virtual void SyncGeometry();    // a child: its rectangle in the parent's client area
  virtual void SyncShown();
  virtual void SyncText() {}
  virtual void SyncStyle() {}
  virtual void SyncState() {}     // check state, icon, list items
  virtual void SyncEnabled();
  virtual void SyncIcon() {}      // class icon
  virtual void SyncStacking() {}
  // A show the view put off happens now (a window it owns is shown first).
  virtual void ShowNow() {}

  // Everything, once the widget exists.
  void SyncAll();

 protected:
  WindowInfo Info() const;

 private:
  HWND window_;
};

// A child control's widget keeps the layer's focus and its own in step:
// the user's focus changes go to the layer, and the layer's focus reaches the
// widget (TakeLayerFocus, true when the widget took it just now).
void FollowLayerFocus(QWidget* widget, HWND window);
bool TakeLayerFocus(QWidget* widget, HWND window);

// The top-level window a window belongs to (itself for a top-level one).
HWND TopLevelWindowOf(HWND window);
