// A private X server (Xvfb) for the real-screen tests, optionally managed by
// openbox, and the X tools that look at it: xprop for window properties,
// import for screenshots, xdotool for the mouse and the keyboard.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class XDisplay {
 public:
  // Starts Xvfb on a free display number with a 1024 x 768 x 24 screen and
  // points DISPLAY at it; Started() is false when that failed.
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// A program on the private display (a window manager, an xterm), ended with
// the object and also when the test program dies; `environment` entries
// ("NAME=value") are added to or replace this process's own for it alone.
class XProgram {
 public:
  explicit XProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});
  ~XProgram();
  XProgram(const XProgram&) = delete;
  XProgram& operator=(const XProgram&) = delete;

  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Once per test program: a private Xvfb with the Qt backend installed on it;
// false when either could not start (the test then skips).
bool PrivateScreenReady();

// Once per test program, after PrivateScreenReady: openbox managing the
// private display, as on a user's desktop; false when it did not come up.
bool WindowManagerReady();

// The X window ids on the screen from the bottom up, as the window manager
// stacks them (_NET_CLIENT_LIST_STACKING).
std::vector<unsigned long> ManagedStacking();

// Runs a command line with the shell; its standard output.
std::string RunCommand(const std::string& command);

// The UTF-8 value of a text property of an X window (_NET_WM_NAME ...).
std::string WindowProperty(unsigned long windowId, const std::string& property);

// A PNG of part of the screen, under $ZUPO_BINARY_DIR/screenshots; its path.
std::string Screenshot(const std::string& name, int x, int y, int width, int height);
