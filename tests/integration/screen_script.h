// Driving the layer's loop on the real screen: running it until something
// happens, and a script of steps that runs inside whatever loop is running
// (a dialog's, a message box's, a chooser's).
#pragma once

#include <QImage>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/types.h"

// Runs the program's loop until `done` or `ms` have passed; true when done.
bool RunUntil(const std::function<bool()>& done, int ms = 5000);
// Runs the loop for `ms`, for the screen to settle.
void Settle(int ms = 300);

// Steps run one after the other on a 50 ms tick until each returns true.
struct Script {
  explicit Script(std::vector<std::function<bool()>> steps);
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;
  UINT_PTR timer = 0;
};

// A step that waits until `ready` (at most `ms`), then acts once.
std::function<bool()> When(std::function<bool()> ready, std::function<void()> act, int ms = 5000);

// The X window of a window's view; 0 for none.
unsigned long XWindowOf(HWND window);

void Xdotool(const std::string& arguments);

// How many pixels of the image, in the rectangle, are darker than mid-grey.
int DarkPixels(const QImage& image, const QRect& area);
