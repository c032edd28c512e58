// Desktop notifications (the notification service of the session): one
// message shown by the desktop beside the program's own windows.
#pragma once

#include <string>

#include "platform/core/types.h"

struct DesktopNotification {
  std::string summary;  // Shift-JIS, one line
  std::string body;     // Shift-JIS lines, plain text (never markup)
  std::string category;  // e.g. "email.arrived"
  std::string icon;       // the registered icon resource shown ("APP_ICON"); empty: none
  bool suppressSound = false;  // the program plays its own sound
  // The default action (a click on the notification) posts `message` to
  // `window`; its label is Shift-JIS too. No window: no action.
  HWND window = nullptr;
  UINT message = 0;
  std::string actionLabel;
};

// Hands the notification to the shell backend and returns at once: a
// session without a notification service shows nothing and costs no wait.
void ShowDesktopNotification(const DesktopNotification& notification);
