// The keyless scrambling of a password kept in the profile: a printable
// ASCII text (no blanks) that reads back without any key.
#pragma once

#include "settings/settings_record.h"

// The longest password whose scrambled text fits 255 bytes.
constexpr int kMaxScrambledPasswordLength = 190;

// Scrambles at most the first kMaxScrambledPasswordLength bytes.
void ScramblePassword(const char* password, char (&scrambled)[kSettingsTextSize]);

// Gives back the password of a scrambled text, whatever constants scrambled
// it; any text gives some password, cut at 255 bytes.
void UnscramblePassword(const char* scrambled, char (&password)[kSettingsTextSize]);
