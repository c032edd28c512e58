/*
 * Turns a termination signal into an ordinary close message. The signal handler sets a flag and
 * wakes the message loop; the wake handler then clears the flag and posts the message from the
 * program thread.
 */
#include "app/termination_signals.h"

#include <csignal>

#include "app/quit_question.h"

#include "platform/core/window/loop_wake.h"
#include "platform/core/window/messages.h"

namespace {

// A volatile sig_atomic_t is a type that a signal handler may write and ordinary code may read.
volatile std::sig_atomic_t signalled = 0;
HWND closedBySignal = nullptr;

extern "C" void NoteSignal(int) {
  signalled = 1;
  WakeMessageLoop();
}

// On the program thread, after the wake.
void CloseAfterSignal() {
  // A wake that no signal caused posts nothing.
  if (!signalled) return;
  signalled = 0;
  PostMessage(closedBySignal, WM_CLOSE, kClosedBySignal, 0);
}

void SetSignalAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

void CloseOnTerminationSignals(HWND window) {
  closedBySignal = window;
  signalled = 0;
  // Window, flag and wake handler are in place before the signals are caught, so even the first
  // one is acted on. Stopping goes the other way round.
  SetWakeHandler(CloseAfterSignal);
  SetSignalAction(NoteSignal);
}

void StopWatchingTerminationSignals() {
  SetSignalAction(SIG_DFL);
  SetWakeHandler(nullptr);
  closedBySignal = nullptr;
}
