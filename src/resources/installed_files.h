// Where the files the installation adds beside the programs are: the help
// page and the arrival sound.
#pragma once

#include <string>

// Each is looked for under the prefix the running program was installed to
// (or its build tree, which keeps copies in the same places), else it is
// where the configured installation puts it.
std::string HelpFilePath();          // share/doc/zupo/ZUPO.HTM
std::string ArrivalSoundFilePath();  // share/zupo/arrive.wav
