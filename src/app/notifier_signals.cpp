/*
 * Turns signals into window actions in two steps: a handler only sets a flag and wakes the message
 * loop, and the wake handler then does the window work on the program thread. Window calls are not
 * async-signal-safe, so they must stay out of the signal handlers.
 */
#include "app/notifier_signals.h"

#include <csignal>
#include <initializer_list>

#include "app/quit_question.h"
#include "app/single_instance.h"
#include "platform/core/window/loop_wake.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"

namespace {

volatile std::sig_atomic_t terminated = 0;
volatile std::sig_atomic_t frontAsked = 0;
HWND watched = nullptr;

extern "C" void NoteTermination(int) {
  terminated = 1;
  WakeMessageLoop();
}

extern "C" void NoteFrontRequest(int) {
  frontAsked = 1;
  WakeMessageLoop();
}

// On the program thread, after the wake.
void ActOnSignals() {
  if (frontAsked) {
    // Cleared before acting, so a request that arrives during the calls below sets it again and is
    // not lost.
    frontAsked = 0;
    ShowWindow(watched, SW_SHOWMINIMIZED);
    SetWindowPos(watched, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  }
  if (terminated) {
    terminated = 0;
    PostMessage(watched, WM_CLOSE, kClosedBySignal, 0);
  }
}

void SetSignalAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void WatchNotifierSignals(HWND window) {
  watched = window;
  terminated = 0;
  frontAsked = 0;
  // The window, flags and wake handler are ready before the first signal action is set; stopping
  // takes them down in the opposite order.
  SetWakeHandler(ActOnSignals);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) SetSignalAction(signal, NoteTermination);
  SetSignalAction(kBringToFrontSignal, NoteFrontRequest);
}

void StopWatchingNotifierSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, kBringToFrontSignal}) SetSignalAction(signal, SIG_DFL);
  SetWakeHandler(nullptr);
  watched = nullptr;
}
