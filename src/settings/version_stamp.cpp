/*
 * Writes the version text to the profile at ProfilePath, by the plain write or the IfFree one,
 * whose result it returns.
 */
#include "platform/core/store/profile.h"
#include "resources/texts.h"
#include "settings/profile_values.h"
#include "settings/settings_io.h"

BOOL StampVersion() {
  WritePrivateProfileString("ZUPO", "Version", texts::kVersionStamp, ProfilePath, SecretOfProfile());
  return TRUE;
}

BOOL StampVersionIfFree() {
  return WritePrivateProfileStringIfFree("ZUPO", "Version", texts::kVersionStamp, ProfilePath, SecretOfProfile());
}
