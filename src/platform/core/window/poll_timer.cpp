/*
 * Repeats a poll on a window timer until it returns true, finding it in a map by window and timer
 * id.
 */
#include "platform/core/window/poll_timer.h"

#include <map>
#include <utility>

#include "platform/core/window/timer.h"

namespace {

struct Watch {
  std::function<bool()> poll;
  unsigned generation = 0;
};

std::map<std::pair<HWND, UINT_PTR>, Watch> watches;
unsigned generations = 0;

void PollTick(HWND window, UINT, UINT_PTR id, DWORD) {
  const auto found = watches.find({window, id});
  if (found == watches.end()) {
    KillTimer(window, id);
    return;
  }
  // The poll may start another watch on the same timer: it runs on a copy.
  const Watch watch = found->second;
  if (!watch.poll()) return;
  const auto current = watches.find({window, id});
  // If the poll replaced its own watch, say generation 1 by 2, the numbers differ and the new
  // watch keeps its entry and timer.
  if (current == watches.end() || current->second.generation != watch.generation) return;
  watches.erase(current);
  KillTimer(window, id);
}

}  // namespace

void PollUntilDone(HWND window, UINT_PTR id, UINT period, std::function<bool()> poll) {
  watches[{window, id}] = Watch{std::move(poll), ++generations};
  SetTimer(window, id, period, PollTick);
}
