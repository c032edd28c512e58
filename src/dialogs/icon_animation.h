// The post-box animation of the password and About dialogs: timer 1 of the
// dialog at 100 ms shows one frame per tick in the icon control 1302.
#pragma once

#include <span>
#include <vector>

#include "platform/core/gdi/owned_handles.h"
#include "platform/core/types.h"

class IconAnimation {
 public:
  // The icon resource ids, in showing order.
  explicit IconAnimation(std::span<const WORD> frames) : frames_(frames) {}

  // Starts the timer, loads every frame, and starts at frame 0 (shown at the
  // first tick).
  void Start(HWND dialog);
  // WM_TIMER shows the current frame and moves on, back to 0 after the last;
  // WM_DESTROY stops the timer and releases the frames. FALSE for other messages.
  BOOL HandleMessage(HWND dialog, UINT message);

 private:
  void Step(HWND dialog);
  void Stop(HWND dialog);

  std::span<const WORD> frames_;
  std::vector<OwnedIcon> icons_;
  std::size_t index_ = 0;
};
