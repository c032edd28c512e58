/*
 * Lets a signal handler interrupt the message loop and have its real work done later on the
 * program thread. WakeMessageLoop only sets a flag and prods the backend; WaitForInputOrWake skips
 * or ends its wait, runs the ready descriptor watches, and then RunPendingWake calls the handler.
 */
#include "platform/core/window/loop_wake.h"

#include <csignal>

#include "platform/core/backend/backend.h"
#include "platform/core/window/descriptor_watch.h"
#include "platform/core/window/internal/window_object.h"

namespace {

volatile std::sig_atomic_t wakePending = 0;
void (*wakeHandler)() = nullptr;

}  // namespace

void SetWakeHandler(void (*handler)()) { wakeHandler = handler; }

void WakeMessageLoop() {
  // Set before the backend is woken, so that a wait that returns finds the flag already up.
  wakePending = 1;
  if (WindowBackend* backend = GetWindowBackend()) backend->Wake();
}

void WaitForInputOrWake(std::int64_t deadline) {
  // A wake between this test and the wait is not lost: the backend keeps it
  // until its next wait.
  if (!wakePending) {
    if (DescriptorsWatched()) {
      Backend().WaitForInputOrDescriptors(deadline, WatchedDescriptors(), MillisecondsToFirstWatchEnd());
    } else {
      Backend().WaitForInput(deadline);
    }
  }
  Layer().lastServed = Backend().Now();
  RunReadyWatches();
  RunPendingWake();
}

void RunPendingWake() {
  if (!wakePending) return;
  // Cleared before the handler runs; a wake that comes during the handler then stays marked for
  // the next round instead of being erased.
  wakePending = 0;
  if (wakeHandler) wakeHandler();
}

void WindowBackend::WaitForInputOrDescriptors(std::int64_t, const std::vector<DescriptorWait>& descriptors,
                                              int descriptorMs) {
  for (const DescriptorWait& wait : descriptors) {
    if (wait.fd < 0) return;  // ready at once
  }
  WaitForWatchedDescriptors(descriptorMs);
}
