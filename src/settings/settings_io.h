// Reading all settings from the profile at start-up, saving the record, and
// the version stamp written at every start.
#pragma once

#include <cstdint>

#include "platform/core/types.h"
#include "settings/settings_record.h"

// Fills SavePasswordFlag, SavedPassword (only when SavePasswd is on),
// LogToFileFlag, NetworkTimeout, CertFingerprint and every field of Settings
// from ProfilePath. Makes the process non-dumpable first, as it is about to
// hold the password.
void ReadSettings();

// The record as the profile at ProfilePath holds it now; no global changes.
SettingsRecord ReadSettingsRecord();

// True when the save-settings command would change the profile: some field
// of the record differs from what the profile gives for it.
bool SettingsDifferFromProfile(const SettingsRecord& record);

inline constexpr char kCertFingerprintKey[] = "CertFingerprint";

// Sets CertFingerprint and writes it to the profile at once; TRUE when written.
BOOL StoreCertFingerprint(const char* fingerprint);

// Writes every field of the record to its key, in one replacement of the
// profile under its lock; nothing else (not the saved password, the log
// flag, the icon position or the version). TRUE when every key was stored.
BOOL SaveSettings(const SettingsRecord& record);

// Writes the fields the general settings dialog edits, the record's
// [Network] and [Icon] keys; TRUE when every write succeeded.
BOOL SaveGeneralSettings(const SettingsRecord& record);

// Writes [Icon] X and Y in one replacement; TRUE when written.
BOOL SaveIconPosition(std::int16_t x, std::int16_t y);

// Writes [ZUPO] Version; a failed write is not reported.
BOOL StampVersion();
// The same without waiting for another program's lock on the profile: TRUE
// once written.
BOOL StampVersionIfFree();
