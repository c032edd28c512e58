// The real screen: installs the Qt 6 backend of the window-system layer
// (windows, drawing, choosers and sound) on the user's display.
#pragma once

// Starts Qt with the program's command line (Qt takes its own options out of
// argc and argv) and installs the window, paint and shell backends for the
// rest of the run. False, installing nothing, when there is no X11 display
// or it cannot be opened.
bool InstallQtBackend(int& argc, char** argv);

// Why InstallQtBackend found no screen.
enum class MissingScreen {
  NoDisplay,    // neither DISPLAY nor WAYLAND_DISPLAY
  WaylandOnly,  // a Wayland session without Xwayland (no DISPLAY)
  Unreachable,  // DISPLAY names a server that does not let us in
};
MissingScreen WhyNoScreen();

// Tells the desktop's notification service, when one answers within a
// second, why the program could not start: `text` (Shift-JIS) as the body.
void SayWithoutScreen(const char* text);
