// The loop's waits on descriptors (a check's socket): code that would have
// to wait registers a watch and returns to the loop; the loop's own wait
// watches the descriptor together with input, timers and the wake, and runs
// the watch's function (which posts a message) once the descriptor is ready
// or the watch's time is up. Each watch runs once.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

struct DescriptorWait {
  int fd = -1;         // -1: ready at once
  bool write = false;  // ready to write, else to read
};

using DescriptorWatchId = int;  // never 0

DescriptorWatchId WatchDescriptor(DescriptorWait wait, std::chrono::steady_clock::time_point until,
                                  std::function<void()> ready);
// Ends a watch that has not run; 0 and ended ones are ignored.
void CancelDescriptorWatch(DescriptorWatchId id);

// For the layer's loops and the backends.
bool DescriptorsWatched();
std::vector<DescriptorWait> WatchedDescriptors();
// Milliseconds until the first watch's time is up; 0 when it has passed.
int MillisecondsToFirstWatchEnd();
// Waits up to `ms` for a watched descriptor to be ready (a backend's wait
// without a screen). What it found stands for the next RunReadyWatches, which
// then does not ask the system again.
void WaitForWatchedDescriptors(int ms);
// Runs, without waiting, the watches whose descriptor is ready or whose time
// is up.
void RunReadyWatches();
// Forgets every watch (ResetWindowSystem).
void ForgetDescriptorWatches();
