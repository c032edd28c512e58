#include <algorithm>

#include "platform/core/window/timer.h"
#include "platform/core/window/internal/window_object.h"

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  WindowLayer& layer = Layer();
  if (window && !Find(window)) return 0;
  if (!window) id = layer.nextFreeTimerId++;
  elapse = std::max(elapse, kShortestTimerPeriod);
  auto found = std::find_if(layer.timers.begin(), layer.timers.end(), [&](const TimerRecord& t) {
    return t.window == window && t.id == id;
  });
  TimerRecord& timer = found != layer.timers.end() ? *found : layer.timers.emplace_back();
  timer.window = window;
  timer.id = id;
  timer.elapse = elapse;
  timer.proc = proc;
  timer.due = Backend().Now() + elapse;
  timer.order = layer.timerOrder++;
  return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  const auto removed = std::erase_if(Layer().timers, [&](const TimerRecord& t) {
    return t.window == window && t.id == id;
  });
  return removed ? TRUE : FALSE;
}

void KillWindowTimers(HWND window) {
  std::erase_if(Layer().timers, [window](const TimerRecord& t) { return t.window == window; });
}

std::int64_t NextTimerDue() {
  std::int64_t next = -1;
  for (const TimerRecord& t : Layer().timers) {
    if (next < 0 || t.due < next) next = t.due;
  }
  return next;
}

// The earliest due timer (the one set first among equals) fires once; its
// next expiry is a period later, or a period from now when it is late.
bool TakeTimerMessage(MSG* msg) {
  const std::int64_t now = Backend().Now();
  TimerRecord* earliest = nullptr;
  for (TimerRecord& t : Layer().timers) {
    if (t.due > now) continue;
    if (!earliest || t.due < earliest->due || (t.due == earliest->due && t.order < earliest->order)) {
      earliest = &t;
    }
  }
  if (!earliest) return false;
  *msg = MSG{};
  msg->hwnd = earliest->window;
  msg->message = WM_TIMER;
  msg->wParam = earliest->id;
  msg->lParam = reinterpret_cast<LPARAM>(earliest->proc);
  msg->time = DWORD(now);
  earliest->due += earliest->elapse;
  if (earliest->due <= now) earliest->due = now + earliest->elapse;
  return true;
}
