// Where the help page ZUPO.HTM is, for the help command to name.
#pragma once

#include <string>

// The page under share/doc/zupo of the prefix the running program was
// installed to (or of its build tree, which keeps a copy there), else
// where the configured installation puts it.
std::string HelpFilePath();
