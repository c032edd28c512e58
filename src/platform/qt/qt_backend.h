// The real screen: installs the Qt 6 backend of the window-system layer
// (windows, drawing, choosers and sound) on the user's display.
#pragma once

// Starts Qt with the program's command line (Qt takes its own options out of
// argc and argv) and installs the window, paint and shell backends for the
// rest of the run. False, installing nothing, when there is no display.
bool InstallQtBackend(int& argc, char** argv);
