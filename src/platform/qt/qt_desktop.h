// The window backend on the real screen: every window of the layer gets a
// Qt view; the layer waits for input in Qt's event loop.
#pragma once

#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

#include <map>
#include <memory>

#include "platform/core/backend/backend.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/wake_pipe.h"
#include "platform/qt/window_view.h"

// Owns one view per window handle and passes the layer's notifications to it. The members stay
// uncopyable because the map holds unique pointers and the timer is a Qt object.
class QtDesktop : public WindowBackend {
 public:
  QtDesktop();
  ~QtDesktop() override;
  QtDesktop(const QtDesktop&) = delete;
  QtDesktop& operator=(const QtDesktop&) = delete;

  // Can give null, which WithView tests for; other callers must do the same.
  WindowView* ViewOf(HWND window) const;

  std::int64_t Now() override;
  void WaitForInput(std::int64_t deadline) override;
  void WaitForInputOrDescriptors(std::int64_t deadline, const std::vector<DescriptorWait>& descriptors,
                                 int descriptorMs) override;
  void ServeInput() override;
  void Wake() override;

  int DesktopWidth() override;
  int DesktopHeight() override;
  int DialogBaseUnitX() override;
  int DialogBaseUnitY() override;

  void WindowCreated(HWND window) override;
  void WindowDestroyed(HWND window) override;
  void WindowShown(HWND window, bool visible) override;
  void WindowMoved(HWND window) override;
  void WindowRestacked(HWND window) override;
  void WindowTextChanged(HWND window) override;
  void WindowStyleChanged(HWND window) override;
  void WindowEnabled(HWND window, bool enabled) override;
  void ClassIconChanged(HWND window) override;
  void WindowFlashed(HWND window) override;
  void ControlStateChanged(HWND window) override;

  void OpenMessageBox(int box, const MessageBoxRequest& request) override;
  void CloseMessageBox(int box) override;
  void DialogClosed(HWND dialog, int result) override;
  void DialogOpened(HWND dialog) override;
  // Activation runs the same code as opening, so DialogOpened has to cope with a dialog that is
  // already on the screen.
  void ActivateDialog(HWND dialog) override { DialogOpened(dialog); }
  void ActivateMessageBox(int box) override { messageBoxes_.Activate(box); }
  void OpenSystemMenu(HWND window, POINT at) override;

 private:
  void ReassertDesktopIcons() const;
  void WakeAfter(std::int64_t left);  // milliseconds, -1 for never

  // Runs `sync` on the window's view and does nothing when ViewOf finds none, so callers need no
  // null test of their own.
  template <typename Sync>
  void WithView(HWND window, Sync sync) const {
    if (WindowView* view = ViewOf(window)) sync(*view);
  }

  QElapsedTimer clock_;
  QTimer wake_;
  WakePipe signalWake_;  // ends a wait from a signal handler
  // A view dies with its entry, so a raw pointer to it must not be kept past the erase. Being
  // declared before messageBoxes_ and menu_, the map is by default destroyed after them.
  std::map<HWND, std::unique_ptr<WindowView>> views_;
  MessageBoxes messageBoxes_;
  std::unique_ptr<QMenu> menu_;
  HWND menuWindow_ = nullptr;
};
