// The backend without a screen: a 1024 x 768 desktop in memory, a virtual
// clock that tests move, a scripted user for dialogs and message boxes, and
// records of what the program showed. With Clock::Real it runs on the real
// clock without a user (the --check mode): message boxes get their scripted
// or default answers, dialogs are cancelled.
//
// A test either calls procedures directly and then RunUntilIdle / Advance,
// or runs the program's own GetMessage loop and drives it from the idle
// hook, which runs whenever the queue is empty and no timer is due.
#pragma once

#include <csignal>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/backend/backend.h"
#include "platform/core/types.h"
#include "platform/headless/paint_recorder.h"
#include "platform/headless/shell_script.h"

class HeadlessDesktop;

struct MessageBoxRecord {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT style = 0;
  int answer = 0;
  std::int64_t time = 0;
  int box = 0;          // the layer's number of the box
  int activations = 0;  // brought to the front by a press on a window it disables
};

struct DialogRecord {
  std::string templateName;
  HWND dialog = nullptr;
  std::int64_t openedAt = 0;
  std::optional<int> result;  // set when the dialog's loop ended
  int activations = 0;        // brought to the front by a press on a window it disables
};

// What the backend was told about a window, with the layer's present state.
struct WindowState {
  bool exists = false;
  bool shown = false;      // visible, its parents included
  bool minimized = false;
  RECT rect{};             // outer rectangle in screen coordinates
  bool topMost = false;
  int zIndex = -1;         // place among the top-level windows, 0 at the top
  std::string title;
  HICON classIcon = nullptr;
  int flashCount = 0;      // FlashWindow calls
  int repaintRequests = 0;
};

// The user in front of one open dialog; controls are named by their ids.
class ScriptedDialog {
 public:
  ScriptedDialog(HeadlessDesktop& desktop, HWND dialog) : desktop_(desktop), dialog_(dialog) {}

  HWND Handle() const { return dialog_; }
  std::string TemplateName() const;
  bool IsOpen() const;  // its loop has not been ended yet

  std::string Text(int id) const;
  bool IsChecked(int id) const;
  HWND Control(int id) const;
  int FocusId() const;  // id of the control with the focus, 0 for none

  // Each action is carried out before the call returns.
  void Type(int id, const char* text);  // replaces the edit's text, as typed
  void Click(int id);
  void PressEnter();
  void PressEscape();
  void PressKey(WPARAM virtualKey);
  void CloseFromSystemMenu();
  void Advance(std::int64_t ms);  // time passes with the dialog open

 private:
  HeadlessDesktop& desktop_;
  HWND dialog_;
};

using DialogAction = std::function<void(ScriptedDialog&)>;

class HeadlessDesktop : public WindowBackend {
 public:
  enum class Clock { Virtual, Real };

  explicit HeadlessDesktop(Clock clock = Clock::Virtual);
  ~HeadlessDesktop() override;  // destroys the windows left, uninstalls
  HeadlessDesktop(const HeadlessDesktop&) = delete;
  HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

  // Becomes the window backend, and installs the paint recorder and the shell
  // script (timed by this clock).
  void Install();

  // Handles every posted message, repaint and due timer; the clock stands.
  // Stops early when a quit message is pending.
  void RunUntilIdle();
  // Moves the clock on by `ms`, firing every due timer at its time, in time
  // order, with the queue run empty between; also while a dialog is open.
  void Advance(std::int64_t ms);
  std::int64_t Now() override;

  // The scripted user. Each dialog that opens takes the next action (a
  // template name that does not match is a problem); the action runs once
  // the dialog's loop is idle and should end the dialog. A dialog without
  // an action is cancelled with Escape.
  void ExpectDialog(const std::string& templateName, DialogAction action);
  // Answers for the next message boxes, in order; IDOK when none is left.
  void AnswerMessageBoxes(std::initializer_list<int> answers);
  // Or a function that answers each message box (before the queued answers).
  void SetMessageBoxHandler(std::function<int(const MessageBoxRecord&)> handler);
  // Runs when the queue is empty and no timer is due (nor a dialog action
  // pending). It may act as the user, Advance, or PostQuitMessage; returning
  // false means it has nothing more to do.
  void SetIdleHook(std::function<bool()> hook);

  // User actions outside dialogs; carried out before the call returns.
  void ChooseSystemCommand(HWND window, UINT command);
  void OpenIcon(HWND window);
  void PressKey(HWND window, WPARAM virtualKey);
  void Click(HWND control);
  void PressWindow(HWND window);  // a mouse press on a top-level window
  void DragWindow(HWND window, int x, int y);
  void ResizeWindow(HWND window, int width, int height);

  // Records.
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }
  WindowState State(HWND window) const;
  std::optional<int> QuitCode() const;  // the exit code of a pending quit message
  // Faults of the script: unmatched or unended dialogs, an idle loop with
  // nothing left to do. Tests expect it empty.
  const std::vector<std::string>& Problems() const { return problems_; }
  std::size_t PendingDialogActions() const { return dialogActions_.size(); }

  PaintRecorder& Paint();
  ShellScript& Shell();

  // WindowBackend.
  void WaitForInput(std::int64_t deadline) override;
  // A watched socket is waited for in real time, the clock standing, as a
  // receive that blocked would have waited.
  void WaitForInputOrDescriptors(std::int64_t deadline, const std::vector<DescriptorWait>& descriptors,
                                 int descriptorMs) override;
  void Wake() override;
  void WindowDestroyed(HWND window) override;
  void WindowFlashed(HWND window) override;
  void RepaintRequested(HWND window) override;
  void OpenMessageBox(int box, const MessageBoxRequest& request) override;
  void DialogOpened(HWND dialog) override;
  void DialogClosed(HWND dialog, int result) override;
  void ActivateDialog(HWND dialog) override;
  void ActivateMessageBox(int box) override;

 private:
  struct PendingDialog {
    HWND dialog = nullptr;
    std::size_t record = 0;
  };
  struct ExpectedDialog {
    std::string templateName;
    DialogAction action;
  };

  bool RunDialogAction();
  bool TakeWake();
  bool AdvanceWithin(std::int64_t deadline);
  void Stuck();
  void Problem(std::string text);

  Clock clock_;
  std::int64_t now_ = 0;
  std::int64_t realStart_ = 0;
  std::vector<std::int64_t> advanceTargets_;
  std::deque<ExpectedDialog> dialogActions_;
  std::vector<PendingDialog> dialogsToAct_;
  std::deque<int> messageBoxAnswers_;
  std::function<int(const MessageBoxRecord&)> messageBoxHandler_;
  std::function<bool()> idleHook_;
  volatile std::sig_atomic_t woken_ = 0;  // the next wait returns at once
  std::vector<MessageBoxRecord> messageBoxes_;
  std::vector<DialogRecord> dialogs_;
  std::map<HWND, int> flashes_;
  std::map<HWND, int> repaints_;
  std::vector<std::string> problems_;
  PaintRecorder* paint_ = nullptr;
  ShellScript* shell_ = nullptr;
  bool installed_ = false;
};
