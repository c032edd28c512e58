/*
 * Asks the X tools by shell command and picks the answers out of the text they print. Info and
 * PropertyLine run the command, and Field, Parent, WindowOf, Cardinal and NetWmStates parse its
 * output. Nothing is cached, so each call sees the display as it is then, and two calls can see
 * different states. Errors go to /dev/null, so a failed query shows up as a missing label and ends
 * as 0, -1, false or an empty list.
 */
#include "x_window_queries.h"

#include <cstdlib>
#include <sstream>

#include "qt_x_display.h"

namespace {

std::string Info(unsigned long window) { return RunCommand("xwininfo -id " + std::to_string(window) + " 2>/dev/null"); }

// atoi skips the blanks after the label and stops at the first non-digit, so "Width: 300" gives
// 300. A negative position keeps its sign.
int Field(const std::string& info, const std::string& label) {
  const std::size_t at = info.find(label);
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + label.size());
}

// The window's parent; 0 when it is the root or the window is gone.
unsigned long Parent(unsigned long window) {
  const std::string tree = RunCommand("xwininfo -children -id " + std::to_string(window) + " 2>/dev/null");
  const std::size_t line = tree.find("Parent window id: ");
  if (line == std::string::npos) return 0;
  const std::size_t end = tree.find('\n', line);
  if (tree.substr(line, end - line).find("(the root window)") != std::string::npos) return 0;
  // 18 is the length of "Parent window id: ". Base 16 accepts the 0x prefix, and parsing stops at
  // the blank after the id.
  return std::strtoul(tree.c_str() + line + 18, nullptr, 16);
}

// The value of a property of one CARDINAL or the ids of a list, as xprop prints them.
std::string PropertyLine(unsigned long window, const std::string& property) {
  // Window 0 stands for the root window, where the properties of the whole desktop are kept.
  return RunCommand("xprop " + (window ? "-id " + std::to_string(window) : std::string("-root")) + " " + property +
                    " 2>/dev/null");
}

// long long keeps 4294967295 (0xFFFFFFFF) positive and so distinct from the -1 for a missing
// value.
long long Cardinal(const std::string& line) {
  const std::size_t at = line.find(" = ");
  return at == std::string::npos ? -1 : std::strtoll(line.c_str() + at + 3, nullptr, 10);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect) {
  return out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}

ScreenRect WindowRect(unsigned long window) {
  const std::string info = Info(window);
  return {Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"), Field(info, "Width:"),
          Field(info, "Height:")};
}

ScreenRect OuterRect(unsigned long window) {
  unsigned long top = window;
  // Climbs until Parent gives 0, which it does for a child of the root, so top ends as the
  // outermost window below the root.
  for (unsigned long up = Parent(top); up != 0; up = Parent(top)) top = up;
  return WindowRect(top);
}

bool IsViewable(unsigned long window) { return Info(window).find("IsViewable") != std::string::npos; }

// The first window id a property names; 0 for none.
unsigned long WindowOf(const std::string& line) {
  const std::size_t at = line.find("0x");
  return at == std::string::npos ? 0 : std::strtoul(line.c_str() + at, nullptr, 16);
}

unsigned long TransientFor(unsigned long window) { return WindowOf(PropertyLine(window, "WM_TRANSIENT_FOR")); }

unsigned long ActiveWindow() { return WindowOf(PropertyLine(0, "_NET_ACTIVE_WINDOW")); }

bool HasFixedSize(unsigned long window) {
  const ScreenRect rect = WindowRect(window);
  const std::string hints = PropertyLine(window, "WM_NORMAL_HINTS");
  const std::string size = std::to_string(rect.width) + " by " + std::to_string(rect.height);
  // Both limits have to match the current size; a window with only a minimum is not fixed.
  return hints.find("minimum size: " + size) != std::string::npos &&
         hints.find("maximum size: " + size) != std::string::npos;
}

std::vector<std::string> NetWmStates(unsigned long window) {
  const std::string line = PropertyLine(window, "_NET_WM_STATE");
  std::vector<std::string> states;
  const std::size_t at = line.find(" = ");
  if (at == std::string::npos) return states;
  std::istringstream atoms(line.substr(at + 3));
  for (std::string atom; std::getline(atoms, atom, ',');) {
    const std::size_t first = atom.find_first_not_of(" \n");
    const std::size_t last = atom.find_last_not_of(" \n");
    // " = A, B\n" gives "A" and "B"; an empty list leaves only blanks and adds nothing.
    if (first != std::string::npos) states.push_back(atom.substr(first, last - first + 1));
  }
  return states;
}

bool HasState(unsigned long window, const std::string& state) {
  for (const std::string& present : NetWmStates(window)) {
    // Compares whole names, so a mere prefix of a state does not count.
    if (present == state) return true;
  }
  return false;
}

long long NetWmDesktop(unsigned long window) { return Cardinal(PropertyLine(window, "_NET_WM_DESKTOP")); }

long long CurrentDesktop() { return Cardinal(PropertyLine(0, "_NET_CURRENT_DESKTOP")); }

void ShowDesktop(int number) { RunCommand("xdotool set_desktop " + std::to_string(number) + " 2>/dev/null"); }
