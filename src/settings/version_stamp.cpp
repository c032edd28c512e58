#include "platform/core/profile.h"
#include "resources/texts.h"
#include "settings_io.h"

BOOL StampVersion() {
  WritePrivateProfileString("ZUPO", "Version", texts::kVersionStamp, ProfilePath);
  return TRUE;
}
