/*
 * Keeps one-shot waits on descriptors and runs their functions from the loop. A wait stores what
 * poll reported along with the ids it asked about, and the next RunReadyWatches uses that answer
 * if the watches are still the same, else it polls again without waiting. The stored answer and
 * the watch list are plain shared state with no locking, so these calls belong on one thread.
 */
#include "platform/core/window/descriptor_watch.h"

#include <poll.h>

#include <algorithm>
#include <climits>

namespace {

using Clock = std::chrono::steady_clock;

struct Watch {
  DescriptorWatchId id;
  DescriptorWait wait;
  Clock::time_point until;
  std::function<void()> ready;
};

std::vector<Watch>& Watches() {
  static std::vector<Watch> watches;
  return watches;
}

DescriptorWatchId lastId = 0;

short EventsOf(const DescriptorWait& wait) { return wait.write ? POLLOUT : POLLIN; }

// The watches' descriptors as the system is asked about them.
std::vector<pollfd> PollEntries() {
  std::vector<pollfd> entries;
  // Entries keep the order of the watches, since RunReadyWatches pairs the two by index.
  for (const Watch& w : Watches()) entries.push_back({w.wait.fd, EventsOf(w.wait), 0});
  return entries;
}

// The last wait's answer, with the ids of the watches it was for.
struct PolledWatches {
  std::vector<DescriptorWatchId> ids;
  std::vector<pollfd> entries;
};
PolledWatches polled;

// Whether the last wait asked about exactly the watches there are now.
bool PolledStillStands() {
  if (polled.ids.size() != Watches().size()) return false;
  for (std::size_t i = 0; i < polled.ids.size(); ++i) {
    if (polled.ids[i] != Watches()[i].id) return false;
  }
  return true;
}

}  // namespace

DescriptorWatchId WatchDescriptor(DescriptorWait wait, Clock::time_point until, std::function<void()> ready) {
  // Wraps from INT_MAX to 1, because 0 means no watch.
  lastId = lastId == INT_MAX ? 1 : lastId + 1;
  Watches().push_back({lastId, wait, until, std::move(ready)});
  return lastId;
}

void CancelDescriptorWatch(DescriptorWatchId id) {
  if (id != 0) std::erase_if(Watches(), [id](const Watch& w) { return w.id == id; });
}

bool DescriptorsWatched() { return !Watches().empty(); }

std::vector<DescriptorWait> WatchedDescriptors() {
  std::vector<DescriptorWait> waits;
  for (const Watch& w : Watches()) waits.push_back(w.wait);
  return waits;
}

int MillisecondsToFirstWatchEnd() {
  if (Watches().empty()) return 0;
  Clock::time_point first = Watches().front().until;
  for (const Watch& w : Watches()) first = std::min(first, w.until);
  // Rounds up, so 0.3 ms left gives 1; rounding down would give 0 and make the loop spin until the
  // time is reached.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(first - Clock::now()).count();
  return int(std::clamp<long long>(left, 0, INT_MAX));
}

void WaitForWatchedDescriptors(int ms) {
  polled.entries = PollEntries();
  polled.ids.clear();
  for (const Watch& w : Watches()) polled.ids.push_back(w.id);
  ::poll(polled.entries.data(), nfds_t(polled.entries.size()), ms);
}

void RunReadyWatches() {
  std::vector<pollfd> entries;
  if (PolledStillStands()) {
    entries = std::move(polled.entries);
  } else if (!Watches().empty()) {
    entries = PollEntries();
    ::poll(entries.data(), nfds_t(entries.size()), 0);
  }
  // The stored answer serves once; keeping it would report old readiness again.
  polled = {};
  if (Watches().empty()) return;
  const Clock::time_point now = Clock::now();
  std::vector<DescriptorWatchId> due;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Watch& w = Watches()[i];
    // poll skips negative descriptors and leaves their revents 0, so they need their own test. Any
    // nonzero revents counts, including errors and hang-ups, which poll reports unasked.
    if (w.wait.fd < 0 || entries[i].revents != 0 || now >= w.until) due.push_back(w.id);
  }
  // A function may add or end watches: each due one is taken out first.
  for (DescriptorWatchId id : due) {
    auto found = std::find_if(Watches().begin(), Watches().end(), [id](const Watch& w) { return w.id == id; });
    // An earlier function in this round may have cancelled this watch.
    if (found == Watches().end()) continue;
    // Moved out before the erase, which would destroy the function along with its watch.
    std::function<void()> ready = std::move(found->ready);
    Watches().erase(found);
    ready();
  }
}

void ForgetDescriptorWatches() {
  Watches().clear();
  polled = {};
}
