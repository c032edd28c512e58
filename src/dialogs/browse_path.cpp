/*
 * Cuts a path in two: "icons/a.ico" gives "icons" and "a.ico".
 */
#include "dialogs/browse_path.h"

BrowseStart SplitBrowsePath(const std::string& text) {
  const auto slash = text.rfind('/');
  if (slash == std::string::npos) return {"", text};
  // "/a.ico" keeps "/" as its directory; a text ending in '/' has an empty name.
  return {slash == 0 ? "/" : text.substr(0, slash), text.substr(slash + 1)};
}
