// Locating the profile file.
#pragma once

#include "platform/core/types.h"

// The whole command line, when not empty, names the profile; else
// "ZUPO.INI" is looked for, and its bare name is kept when there is none
// (the profile store then creates it in its own directory). Names the
// program's folder of the store first (~/.config/zupo, ~/.cache/zupo), then
// fills ProfilePath. A named profile that is not found, and a profile found that
// cannot be read ("設定ファイルを読めません" and its path), are reported in a
// message box and give FALSE.
BOOL FindProfile(const char* commandLine);
