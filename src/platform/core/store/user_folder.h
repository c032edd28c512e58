// The program's own folder under the XDG base directories: the profile's
// ($XDG_CONFIG_HOME/<name>) and the cache files' ($XDG_CACHE_HOME/<name>).
// The program names it before the store's first use; the layer itself knows
// no program.
#pragma once

#include <string>

void SetUserFolderName(std::string name);

// $<variable>/<name> when the variable holds an absolute path, else
// <home>/<underHome>/<name>.
std::string UserDirectory(const char* variable, const char* underHome);
