/*
 * Feeds the program's message loops from one queue in which posted messages and input closures
 * keep a common order. TakeMessage picks what comes next; GetMessage and RunModalLoop wait in
 * WaitForInputOrWake when it finds nothing, and HandleMessage passes a message on to its
 * procedure. A quit request is a flag beside the queue, so it is reported only once the queue has
 * run empty.
 */
#include "platform/core/backend/backend.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"
#include "platform/core/window/descriptor_watch.h"
#include "platform/core/window/loop_wake.h"

namespace {

MSG Stamped(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  return msg;
}

}  // namespace

DWORD GetTickCount() { return DWORD(Backend().Now()); }

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && !Find(window)) return FALSE;
  Layer().queue.push_back({Stamped(window, message, wParam, lParam), nullptr});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Layer().quitPending = true;
  Layer().quitCode = exitCode;
}

void QueueInput(std::function<void()> input) {
  Layer().queue.push_back({Stamped(nullptr, WM_NULL, 0, 0), std::move(input)});
}

void QueueFront(const MSG& msg) { Layer().queue.push_front({msg, nullptr}); }

void QueueKeyDown(HWND target, WPARAM virtualKey) {
  QueueFront(Stamped(target, WM_KEYDOWN, virtualKey, 0));
}

void PurgeWindowMessages(HWND window) {
  // Input entries carry a null window too, so testing `input` keeps them when `window` is null.
  std::erase_if(Layer().queue, [window](const QueueEntry& e) { return !e.input && e.msg.hwnd == window; });
}

constexpr std::int64_t kServeInterval = 50;

// Input the backend holds, the wake and the watched descriptors are looked
// at even while the queue never empties (a long chain of posted steps), and
// the windows waiting for paint are painted before the next posted message.
void ServeWhileBusy(WindowLayer& layer) {
  const std::int64_t now = Backend().Now();
  // With lastServed at 1000, a call at 1049 returns here and one at 1050 serves.
  if (now - layer.lastServed < kServeInterval) return;
  layer.lastServed = now;
  // Stays set across calls until TakePaintMessage finds nothing, so several windows can paint in a
  // row before the queue moves on.
  layer.servingPaint = true;
  Backend().ServeInput();
  RunReadyWatches();
  RunPendingWake();
}

// Posted messages and input first, then the quit message, repaints and due
// timers; every kServeInterval, pending paint first.
bool TakeMessage(MSG* msg) {
  WindowLayer& layer = Layer();
  if (!layer.queue.empty()) ServeWhileBusy(layer);
  if (layer.servingPaint) {
    if (TakePaintMessage(msg)) return true;
    layer.servingPaint = false;
  }
  if (!layer.queue.empty()) {
    // The entry leaves the queue before its input runs, because that input may queue or take
    // messages itself.
    QueueEntry entry = std::move(layer.queue.front());
    layer.queue.pop_front();
    *msg = entry.msg;
    if (entry.input) entry.input();  // arrives as WM_NULL to no window: nothing more to do
    return true;
  }
  if (layer.quitPending) {
    layer.quitPending = false;
    *msg = Stamped(nullptr, WM_QUIT, WPARAM(layer.quitCode), 0);
    return true;
  }
  return TakePaintMessage(msg) || TakeTimerMessage(msg);
}

bool PeekNextMessage(MSG* msg) {
  // A quit that is next in turn is left pending here for GetMessage or RunModalLoop to take.
  if (Layer().queue.empty() && Layer().quitPending) return false;
  return TakeMessage(msg);
}

void HandleMessage(const MSG* msg) {
  TranslateMessage(msg);
  DispatchMessage(msg);
}

std::int64_t NextTimerTime() { return NextTimerDue(); }

bool QuitPending(int* exitCode) {
  if (exitCode && Layer().quitPending) *exitCode = Layer().quitCode;
  return Layer().quitPending;
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
  while (!TakeMessage(msg)) WaitForInputOrWake(NextTimerDue());
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

// `done` is asked before each message, so a closure that completes the modal work ends the loop
// before another message is taken. Returns false when a quit ended it.
bool RunModalLoop(const ModalLoop& modal, const std::function<bool()>& done) {
  std::vector<ModalLoop>& loops = Layer().modalLoops;
  loops.push_back(modal);
  bool quit = false;
  while (!quit && !done()) {
    MSG msg;
    if (!TakeMessage(&msg)) {
      WaitForInputOrWake(NextTimerDue());
      continue;
    }
    if (msg.message == WM_QUIT) {
      // Taking WM_QUIT cleared the flag; setting it again lets the enclosing loop end as well,
      // with the same exit code.
      PostQuitMessage(int(msg.wParam));
      quit = true;
      continue;
    }
    HandleMessage(&msg);
  }
  if (!loops.empty()) loops.pop_back();
  return !quit;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  switch (msg->wParam) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE: {
      // The copy keeps wParam, since these key codes equal their character bytes: VK_RETURN is
      // 0x0D, a carriage return. At the queue's front, WM_CHAR precedes messages already posted.
      MSG character = *msg;
      character.message = WM_CHAR;
      QueueFront(character);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, UINT_PTR(msg->wParam), msg->time);
    return 0;
  }
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
