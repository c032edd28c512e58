// What the X server and the window manager say about a window, asked with
// xwininfo and xprop on $DISPLAY: its place as the user sees it (the frame
// included), its EWMH states and workspace.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ScreenRect& rect);

// The window itself on the screen; all 0 for a window that is gone.
ScreenRect WindowRect(unsigned long window);
// What stands on the screen for it: the window manager's frame around it
// (its ancestor just below the root), the window itself when it has none.
ScreenRect OuterRect(unsigned long window);

bool IsViewable(unsigned long window);

// The window it is transient for (WM_TRANSIENT_FOR); 0 for none.
unsigned long TransientFor(unsigned long window);
// The window the manager names as active (_NET_ACTIVE_WINDOW); 0 for none.
unsigned long ActiveWindow();
// WM_NORMAL_HINTS fix the window's size (minimum = maximum = its size).
bool HasFixedSize(unsigned long window);

// The atoms of _NET_WM_STATE by name ("_NET_WM_STATE_STICKY" ...).
std::vector<std::string> NetWmStates(unsigned long window);
bool HasState(unsigned long window, const std::string& state);
// _NET_WM_DESKTOP; 0xFFFFFFFF for every workspace, -1 when it is not set.
long long NetWmDesktop(unsigned long window);

// The workspace the window manager shows, and asking it for another
// (a pager's request, as xdotool sends it).
long long CurrentDesktop();
void ShowDesktop(int number);
