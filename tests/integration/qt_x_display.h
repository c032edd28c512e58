// A private X server (Xvfb) for the real-screen tests, and the X tools that
// look at it: xprop for window properties, import for screenshots, xdotool
// for the mouse and the keyboard.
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

// A program beside the test on the private display (a window manager, a
// compositor), stopped when the object goes.
class XClientProgram {
 public:
  explicit XClientProgram(const std::vector<std::string>& command);
  ~XClientProgram();
  XClientProgram(const XClientProgram&) = delete;
  XClientProgram& operator=(const XClientProgram&) = delete;

  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Once per test program: a private Xvfb with the Qt backend installed on it;
// false when either could not start (the test then skips).
bool PrivateScreenReady();

// Runs a command line with the shell; its standard output.
std::string RunCommand(const std::string& command);

// The UTF-8 value of a text property of an X window (_NET_WM_NAME ...).
std::string WindowProperty(unsigned long windowId, const std::string& property);

// A PNG of part of the screen, under $ZUPO_BINARY_DIR/screenshots; its path.
std::string Screenshot(const std::string& name, int x, int y, int width, int height);
