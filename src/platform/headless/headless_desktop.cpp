/*
 * Stands in for the screen, the user and the clock behind the window system. Install has to come
 * first, because Paint and Shell dereference pointers that it sets. The input methods inject one
 * event and then handle messages until idle. A wait for input arrives in WaitForInput, which tries
 * a wake, a scripted dialog action, a clock step and the idle hook before Stuck ends the waiting
 * loop. Dialogs and message boxes leave records with their times and results.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/window/descriptor_watch.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/loop_wake.h"
#include "platform/core/window/input.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/window.h"
#include "platform/core/window/window_info.h"
#include "platform/headless/headless.h"

namespace {

// The steady clock does not jump when the system time is changed, so differences between two
// readings stay valid.
std::int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string TemplateNameOf(HWND dialog) {
  WindowInfo info;
  return GetWindowInfo(dialog, &info) ? info.dialogTemplate : std::string();
}

}  // namespace

// Real time counts from construction, as Now subtracts realStart_.
HeadlessDesktop::HeadlessDesktop(Clock clock) : clock_(clock), realStart_(SteadyMs()) {}

HeadlessDesktop::~HeadlessDesktop() {
  if (!installed_) return;
  // The window system is reset while this object is still its backend, so notifications sent
  // during the reset still find their receiver.
  ResetWindowSystem();
  SetWindowBackend(nullptr);
  shell_->Reset();
  // The script is a static object that outlives this desktop, and its clock captured `this`; a
  // constant clock replaces it before the pointer dangles.
  shell_->SetClock([] { return std::uint64_t{0}; });
  paint_->Clear();
}

void HeadlessDesktop::Install() {
  SetWindowBackend(this);
  paint_ = &InstallPaintRecorder();
  shell_ = &InstallShellScript();
  shell_->SetClock([this] { return std::uint64_t(Now()); });
  installed_ = true;
}

std::int64_t HeadlessDesktop::Now() {
  // Virtual time stands still until Advance or a wait moves now_.
  return clock_ == Clock::Real ? SteadyMs() - realStart_ : now_;
}

// A step waiting for its socket is work still to do.
void HeadlessDesktop::RunUntilIdle() {
  MSG msg;
  for (;;) {
    while (PeekNextMessage(&msg)) HandleMessage(&msg);
    // Without watched descriptors an empty queue means idle, even if timers are set for later:
    // only a clock step makes those due. A pending quit ends the loop too, whatever is still
    // watched.
    if (!DescriptorsWatched() || QuitPending(nullptr)) return;
    WaitForInputOrWake(NextTimerTime());
  }
}

// Steps from timer to timer, so each one is handled at its own time. From 100, Advance(50) sets
// the target 150: timers at 120 and 150 run with the clock at those values, one at 170 stays
// pending, and a virtual clock ends at 150. A negative `ms` counts as 0.
void HeadlessDesktop::Advance(std::int64_t ms) {
  const std::int64_t target = Now() + std::max<std::int64_t>(ms, 0);
  // A stack, because a handler or dialog action run from here may call Advance again; WaitForInput
  // goes by the innermost target.
  advanceTargets_.push_back(target);
  for (;;) {
    RunUntilIdle();
    if (QuitPending(nullptr)) break;
    const std::int64_t next = NextTimerTime();
    if (next < 0 || next > target) break;
    if (!AdvanceWithin(next)) break;
  }
  // A nested Advance may already have gone beyond this target, and the maximum keeps the clock
  // from going back.
  if (clock_ == Clock::Virtual) now_ = std::max(now_, target);
  // The target is dropped first, so a wait inside the last run can no longer step the clock on its
  // behalf.
  advanceTargets_.pop_back();
  RunUntilIdle();
}

// Moves the clock to `deadline`: at once when virtual, by sleeping when real.
bool HeadlessDesktop::AdvanceWithin(std::int64_t deadline) {
  if (clock_ == Clock::Real) {
    const std::int64_t wait = deadline - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    return true;
  }
  // Virtual time does not run backwards; false tells the caller that no step was made, which also
  // ends the loop in Advance.
  if (deadline < now_) return false;
  now_ = deadline;
  return true;
}

// A wake ends the wait; one that came during the idle hook, too.
void HeadlessDesktop::WaitForInput(std::int64_t deadline) {
  if (TakeWake() || RunDialogAction()) return;
  // Inside Advance a waiting loop, such as a dialog's, may move the clock itself, but not past the
  // target. With target 150, a deadline of 120 is stepped to, while 200 falls through to the idle
  // hook. A negative deadline means that no timer is set.
  if (!advanceTargets_.empty() && deadline >= 0 && deadline <= advanceTargets_.back() &&
      AdvanceWithin(deadline)) {
    return;
  }
  if ((idleHook_ && idleHook_()) || TakeWake()) return;
  // With an open dialog the real clock is not slept on: the script has run out for that dialog, so
  // Stuck ends it.
  if (clock_ == Clock::Real && deadline >= 0 && OpenDialogs().empty()) {
    AdvanceWithin(deadline);
    return;
  }
  Stuck();
}

void HeadlessDesktop::WaitForInputOrDescriptors(std::int64_t deadline,
                                                 const std::vector<DescriptorWait>& descriptors, int descriptorMs) {
  // Wakes and dialog actions come before the descriptors, so a scripted user is served without
  // waiting for a socket.
  if (TakeWake() || RunDialogAction()) return;
  WindowBackend::WaitForInputOrDescriptors(deadline, descriptors, descriptorMs);
}

void HeadlessDesktop::Wake() { woken_ = 1; }

// Reading clears the flag, so a wake ends one wait; several wakes before that count as one.
bool HeadlessDesktop::TakeWake() {
  if (!woken_) return false;
  woken_ = 0;
  return true;
}

// The script has nothing more for the loop that waits: an open dialog is
// ended with -1, a top-level loop is told to quit.
void HeadlessDesktop::Stuck() {
  const std::vector<HWND> open = OpenDialogs();
  if (!open.empty()) {
    Problem("dialog " + TemplateNameOf(open.back()) + " is still open with nothing left to do");
    EndDialog(open.back(), -1);
    return;
  }
  Problem("the message loop waits with nothing left to do");
  PostQuitMessage(-1);
}

void HeadlessDesktop::Problem(std::string text) {
  std::fprintf(stderr, "headless desktop: %s\n", text.c_str());
  problems_.push_back(std::move(text));
}

// Actions are used up in the order given. An empty template name matches whichever dialog comes
// next.
void HeadlessDesktop::ExpectDialog(const std::string& templateName, DialogAction action) {
  dialogActions_.push_back({templateName, std::move(action)});
}

// Answers are appended, so repeated calls extend the queue. They are used only while no handler is
// set.
void HeadlessDesktop::AnswerMessageBoxes(std::initializer_list<int> answers) {
  messageBoxAnswers_.insert(messageBoxAnswers_.end(), answers.begin(), answers.end());
}

void HeadlessDesktop::SetMessageBoxHandler(std::function<int(const MessageBoxRecord&)> handler) {
  messageBoxHandler_ = std::move(handler);
}

void HeadlessDesktop::SetIdleHook(std::function<bool()> hook) { idleHook_ = std::move(hook); }

// The newest dialog that has not met its user yet gets the next action, or
// Escape when none is left or the next one is meant for another template.
bool HeadlessDesktop::RunDialogAction() {
  while (!dialogsToAct_.empty()) {
    const PendingDialog pending = dialogsToAct_.back();
    // Taken off before the action runs: the action pumps messages itself and may get back here,
    // where the same dialog must not be served twice.
    dialogsToAct_.pop_back();
    if (!IsWindow(pending.dialog)) continue;
    ScriptedDialog user(*this, pending.dialog);
    const std::string name = user.TemplateName();
    if (dialogActions_.empty()) {
      user.PressEscape();
      return true;
    }
    // Names are compared without regard to case. On a mismatch the action stays at the front,
    // still waiting for its own dialog.
    if (!dialogActions_.front().templateName.empty() &&
        lstrcmpi(dialogActions_.front().templateName.c_str(), name.c_str()) != 0) {
      Problem("dialog " + name + " opened where " + dialogActions_.front().templateName +
              " was expected");
      user.PressEscape();
      return true;
    }
    // Moved out and removed before the call, so that a dialog opened by this action finds the
    // following entry at the front.
    const DialogAction action = std::move(dialogActions_.front().action);
    dialogActions_.pop_front();
    action(user);
    return true;
  }
  return false;
}

// The record starts without a result, which marks the dialog as open until DialogClosed fills it
// in.
void HeadlessDesktop::DialogOpened(HWND dialog) {
  dialogs_.push_back({TemplateNameOf(dialog), dialog, Now(), std::nullopt});
  dialogsToAct_.push_back({dialog, dialogs_.size() - 1});
}

void HeadlessDesktop::DialogClosed(HWND dialog, int result) {
  // A dialog that closes before its turn must not use up an action.
  std::erase_if(dialogsToAct_, [dialog](const PendingDialog& p) { return p.dialog == dialog; });
  // Searched from the newest record back, skipping finished ones, since an older record may carry
  // the same handle.
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
    if (it->dialog == dialog && !it->result) {
      it->result = result;
      return;
    }
  }
}

void HeadlessDesktop::ActivateDialog(HWND dialog) {
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
    if (it->dialog == dialog && !it->result) {
      ++it->activations;
      return;
    }
  }
}

void HeadlessDesktop::ActivateMessageBox(int box) {
  for (MessageBoxRecord& record : messageBoxes_) {
    if (record.box == box) ++record.activations;
  }
}

// The handler decides if there is one, else the next queued answer, else IDOK. The handler sees
// the record before its answer is filled in.
void HeadlessDesktop::OpenMessageBox(int box, const MessageBoxRequest& request) {
  MessageBoxRecord record;
  record.box = box;
  record.owner = request.owner;
  record.text = request.text;
  record.caption = request.caption;
  record.style = request.style;
  record.time = Now();
  if (messageBoxHandler_) {
    record.answer = messageBoxHandler_(record);
  } else if (!messageBoxAnswers_.empty()) {
    record.answer = messageBoxAnswers_.front();
    messageBoxAnswers_.pop_front();
  } else {
    record.answer = IDOK;
  }
  // Stored before the answer is delivered, so code that continues on the answer already finds the
  // box in the list.
  messageBoxes_.push_back(record);
  ::AnswerMessageBox(box, record.answer);
}

// Dropping the counts lets a later window with the same handle start from zero.
void HeadlessDesktop::WindowDestroyed(HWND window) {
  flashes_.erase(window);
  repaints_.erase(window);
}

void HeadlessDesktop::WindowFlashed(HWND window) { ++flashes_[window]; }
void HeadlessDesktop::RepaintRequested(HWND window) { ++repaints_[window]; }

WindowState HeadlessDesktop::State(HWND window) const {
  WindowState state;
  WindowInfo info;
  // For an unknown window the default state is returned, with `exists` not set.
  if (!GetWindowInfo(window, &info)) return state;
  state.exists = true;
  state.shown = IsWindowVisible(window) != FALSE;
  state.minimized = info.minimized;
  GetWindowRect(window, &state.rect);
  state.topMost = info.topMost;
  const std::vector<HWND> z = TopLevelWindows();
  const auto at = std::find(z.begin(), z.end(), window);
  // The position in TopLevelWindows, 0 for the first; a window not in that list, such as a child,
  // gets -1.
  state.zIndex = at == z.end() ? -1 : int(at - z.begin());
  state.title = info.text;
  state.classIcon = info.classIcon;
  if (auto f = flashes_.find(window); f != flashes_.end()) state.flashCount = f->second;
  if (auto r = repaints_.find(window); r != repaints_.end()) state.repaintRequests = r->second;
  return state;
}

std::optional<int> HeadlessDesktop::QuitCode() const {
  int code = 0;
  // A separate empty value is needed because 0 is a valid quit code.
  if (!QuitPending(&code)) return std::nullopt;
  return code;
}

PaintRecorder& HeadlessDesktop::Paint() { return *paint_; }
ShellScript& HeadlessDesktop::Shell() { return *shell_; }

// Like the other input methods, returns after the resulting messages are handled, so State can be
// examined right away.
void HeadlessDesktop::ChooseSystemCommand(HWND window, UINT command) {
  InputMenuCommand(window, command);
  RunUntilIdle();
}

void HeadlessDesktop::OpenIcon(HWND window) {
  InputOpenIcon(window);
  RunUntilIdle();
}

void HeadlessDesktop::PressKey(HWND window, WPARAM virtualKey) {
  InputKey(window, virtualKey);
  RunUntilIdle();
}

void HeadlessDesktop::Click(HWND control) {
  InputClick(control);
  RunUntilIdle();
}

void HeadlessDesktop::PressWindow(HWND window) {
  InputPressWindow(window);
  RunUntilIdle();
}

void HeadlessDesktop::DragWindow(HWND window, int x, int y) {
  InputMoveWindow(window, x, y);
  RunUntilIdle();
}

void HeadlessDesktop::ResizeWindow(HWND window, int width, int height) {
  InputResizeWindow(window, width, height);
  RunUntilIdle();
}
