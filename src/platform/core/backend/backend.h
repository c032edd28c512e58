// What a backend (the Qt screen or the headless desktop) implements. The
// layer owns every window and asks the backend only to show things, to tell
// the time and to wait. Every call is made on the program thread; user input
// comes back through the functions of input.h.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/window/descriptor_watch.h"

#include "platform/core/window/messages.h"
#include "platform/core/types.h"

struct MessageBoxRequest {
  HWND owner = nullptr;
  const char* text = "";
  const char* caption = "";
  UINT style = 0;
};

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // Milliseconds on the backend's clock; never goes back.
  virtual std::int64_t Now() = 0;
  // Called when the queue is empty; returns when input may have arrived or at
  // `deadline` (the next timer; -1 for none) at the latest.
  virtual void WaitForInput(std::int64_t deadline) = 0;
  // The same while the loop watches descriptors: returns also once one of
  // them is ready, and after `descriptorMs` (real milliseconds) at the
  // latest. By default the descriptors alone are waited for: the wait of a
  // backend without a screen.
  virtual void WaitForInputOrDescriptors(std::int64_t deadline, const std::vector<DescriptorWait>& descriptors,
                                         int descriptorMs);
  // Handles the input and paint requests that have come, without waiting:
  // the layer calls it every 50 ms while posted messages keep its queue busy.
  virtual void ServeInput() {}
  // Called from a signal handler, so async-signal-safe: the wait in progress
  // returns soon, or else the next one at once.
  virtual void Wake() {}

  // The desktop's size in pixels.
  virtual int DesktopWidth() { return 1024; }
  virtual int DesktopHeight() { return 768; }
  // The dialog font's average character width and height.
  virtual int DialogBaseUnitX() { return 8; }
  virtual int DialogBaseUnitY() { return 16; }

  // Reflections of the layer's windows. Read the state with window_info.h.
  virtual void WindowCreated(HWND) {}
  virtual void WindowDestroyed(HWND) {}
  virtual void WindowShown(HWND, bool /*visible*/) {}
  virtual void WindowMoved(HWND) {}          // position, size, minimized state or frame
  virtual void WindowRestacked(HWND) {}      // z-order or top-most state
  virtual void WindowTextChanged(HWND) {}    // title or control text
  virtual void WindowStyleChanged(HWND) {}   // style bits (scroll bars ...)
  virtual void WindowEnabled(HWND, bool) {}
  virtual void ClassIconChanged(HWND) {}     // the window's class icon was replaced
  virtual void WindowFlashed(HWND) {}
  virtual void RepaintRequested(HWND) {}     // a WM_PAINT is pending
  virtual void ControlStateChanged(HWND) {}  // check state, icon, list items, focus

  // A message box opens: show it without blocking and answer later with
  // AnswerMessageBox(box, result). The layer runs the modal loop meanwhile.
  virtual void OpenMessageBox(int box, const MessageBoxRequest& request) = 0;
  virtual void CloseMessageBox(int /*box*/) {}
  // A modal dialog's loop starts or ends (the window itself is reflected above).
  virtual void DialogOpened(HWND) {}
  virtual void DialogClosed(HWND, int /*result*/) {}
  // The user pressed on a window the open dialog or box disables: bring it
  // to the front with the keyboard.
  virtual void ActivateDialog(HWND) {}
  virtual void ActivateMessageBox(int /*box*/) {}
  // Show the window's system menu at a screen point; the user's choice comes
  // back with ChooseMenuCommand.
  virtual void OpenSystemMenu(HWND, POINT) {}
};

// Installs the backend (null: none). The layer keeps no ownership.
void SetWindowBackend(WindowBackend* backend);
WindowBackend* GetWindowBackend();

// Takes the next message without waiting (user input is carried out on the
// way); false when nothing is pending. A loop of a backend hands each one to
// HandleMessage; WM_QUIT stays pending for GetMessage.
bool PeekNextMessage(MSG* msg);
void HandleMessage(const MSG* msg);
// The clock time of the next timer expiry, -1 for none.
std::int64_t NextTimerTime();
// True while a quit message waits to be taken, with its exit code.
bool QuitPending(int* exitCode);

// Destroys every window left, forgets the queue, the quit message, timers,
// message boxes and the program's classes (the control classes stay).
void ResetWindowSystem();
