/*
 * Defines the global settings and profile values, all zero until something fills them.
 */
#include "settings/settings_record.h"

SettingsRecord Settings;
char ProfilePath[kProfilePathSize];
char SavedPassword[kSettingsTextSize];
std::uint16_t SavePasswordFlag;
std::uint16_t LogToFileFlag;
std::uint16_t NetworkTimeout;
char CertFingerprint[kSettingsTextSize];
