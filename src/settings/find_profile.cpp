#include "settings/find_profile.h"

#include <string>

#include "platform/core/store/file_search.h"
#include "platform/core/store/profile.h"
#include "platform/core/store/user_folder.h"
#include "platform/core/window/messagebox.h"
#include "platform/core/text/byte_strings.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

constexpr char kDefaultProfileName[] = "ZUPO.INI";
// The folder of the profile and the cache files under the XDG base directories.
constexpr char kUserFolderName[] = "zupo";

// A profile that is there but cannot be read would read as empty and the
// check would fail far from the cause; the user is told the file instead.
BOOL ReadableOrReported() {
  if (ProfileReadable(ProfilePath)) return TRUE;
  const std::string text = std::string(texts::kProfileUnreadable) + "\n" + ProfilePath;
  MessageBox(nullptr, text.c_str(), texts::kProfileNotFoundCaption, MB_ICONSTOP);
  return FALSE;
}

}  // namespace

BOOL FindProfile(const char* commandLine) {
  SetUserFolderName(kUserFolderName);
  OFSTRUCT found;
  if (commandLine != nullptr && *commandLine != '\0') {
    if (OpenFile(commandLine, &found, OF_EXIST) == HFILE_ERROR) {
      MessageBox(nullptr, texts::kProfileNotFound, texts::kProfileNotFoundCaption, MB_ICONSTOP);
      return FALSE;
    }
    lstrcpyn(ProfilePath, found.szPathName, sizeof ProfilePath);
    return ReadableOrReported();
  }
  const bool exists = OpenFile(kDefaultProfileName, &found, OF_EXIST) != HFILE_ERROR;
  lstrcpyn(ProfilePath, exists ? found.szPathName : kDefaultProfileName, sizeof ProfilePath);
  return ReadableOrReported();
}
