// Splitting a file-name field into the file chooser's starting point.
#pragma once

#include <string>

struct BrowseStart {
  std::string directory;  // empty: the current directory
  std::string name;
};

// Splits at the last '/': what comes before it is the directory ("/" for a
// name directly under the root), what follows is the name. A text without
// '/' is the name as a whole.
BrowseStart SplitBrowsePath(const std::string& text);
