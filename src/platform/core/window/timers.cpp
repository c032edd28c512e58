#include <algorithm>
#include <cstdlib>

#include "platform/core/window/timer.h"
#include "platform/core/window/internal/window_object.h"

namespace {

TimerRecord* FindTimer(HWND window, UINT_PTR id) {
  for (TimerRecord& t : Layer().timers) {
    if (t.window == window && t.id == id) return &t;
  }
  return nullptr;
}

// A timer set within a frame of another one's expiry with the same period
// takes that one's beat, so that the two fall due together and cost the loop
// one wake-up: the first expiry moves by less than a frame.
std::int64_t SharedBeat(const TimerRecord& timer, std::int64_t due) {
  for (const TimerRecord& t : Layer().timers) {
    if (&t == &timer || t.resting || t.elapse != timer.elapse) continue;
    for (const std::int64_t beat : {t.due, t.due + t.elapse}) {
      if (beat != due && std::abs(beat - due) < std::int64_t(kShortestTimerPeriod)) return beat;
    }
  }
  return due;
}

// Whether the timer counts now. A timer whose gate opens again takes up its
// beat at its next expiry after now: the ones before passed while it rested.
bool Open(TimerRecord& timer, std::int64_t now) {
  if (timer.gate && !timer.gate(timer.window)) {
    timer.resting = true;
    return false;
  }
  if (timer.resting) {
    timer.resting = false;
    if (timer.due < now) timer.due += ((now - timer.due) / timer.elapse + 1) * timer.elapse;
  }
  return true;
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  WindowLayer& layer = Layer();
  if (window && !Find(window)) return 0;
  if (!window) id = layer.nextFreeTimerId++;
  elapse = std::max(elapse, kShortestTimerPeriod);
  TimerRecord* found = FindTimer(window, id);
  TimerRecord& timer = found ? *found : layer.timers.emplace_back();
  timer.window = window;
  timer.id = id;
  timer.elapse = elapse;
  timer.proc = proc;
  timer.due = SharedBeat(timer, Backend().Now() + elapse);
  timer.order = layer.timerOrder++;
  return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  const auto removed = std::erase_if(Layer().timers, [&](const TimerRecord& t) {
    return t.window == window && t.id == id;
  });
  return removed ? TRUE : FALSE;
}

BOOL SetTimerGate(HWND window, UINT_PTR id, BOOL (*gate)(HWND)) {
  TimerRecord* timer = FindTimer(window, id);
  if (!timer) return FALSE;
  timer->gate = gate;
  return TRUE;
}

void KillWindowTimers(HWND window) {
  std::erase_if(Layer().timers, [window](const TimerRecord& t) { return t.window == window; });
}

std::int64_t NextTimerDue() {
  const std::int64_t now = Backend().Now();
  std::int64_t next = -1;
  for (TimerRecord& t : Layer().timers) {
    if (!Open(t, now)) continue;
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
    if (!Open(t, now) || t.due > now) continue;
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
