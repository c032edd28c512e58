/*
 * Loads the profile into the global settings. ReadSettingsRecord walks the key list with
 * FieldReader, where the types of the field and of its default choose how a key is read.
 * ReadSettings stores that record in Settings and reads the values outside the list on its own.
 * FindProfile has to fill ProfilePath first.
 */
#include "platform/core/store/profile.h"
#include "platform/core/store/secret_memory.h"
#include "settings/password_scrambler.h"
#include "settings/profile_values.h"
#include "settings/settings_io.h"
#include "settings/settings_keys.h"

namespace {

constexpr int kDefaultNetworkTimeout = 60;  // seconds

struct FieldReader {
  void operator()(const SettingsKey& k, char (&field)[kSettingsTextSize], const char* fallback) const {
    GetPrivateProfileString(k.readSection, k.key, fallback, field, kSettingsTextSize, ProfilePath);
  }
  void operator()(const SettingsKey& k, std::uint16_t& field, int fallback) const {
    // Keeping the low 16 bits restores values that were written as negative text: -31337 becomes
    // 34199.
    field = static_cast<std::uint16_t>(GetPrivateProfileInt(k.readSection, k.key, fallback, ProfilePath));
  }
  void operator()(const SettingsKey& k, std::uint16_t& field, UnsignedDefault fallback) const {
    (*this)(k, field, fallback.value);
  }
  void operator()(const SettingsKey& k, std::int16_t& field, int fallback) const {
    // Goes through the unsigned type first, so 65535 and -1 in the file both give -1.
    field = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(GetPrivateProfileInt(k.readSection, k.key, fallback, ProfilePath)));
  }
  void operator()(const SettingsKey& k, COLORREF& field, COLORREF fallback) const {
    field = ReadProfileColor(k.readSection, k.key, fallback);
  }
  void operator()(const SettingsKey& k, char (&field)[kSettingsTextSize], OptionalText) const {
    (*this)(k, field, "");
  }
  // The marker carries no value because ReadProfileSecurity has its own default. Its only use is
  // to keep Security away from the plain integer overload, which would read a word as a number.
  void operator()(const SettingsKey& k, std::uint16_t& field, SecurityDefault) const {
    field = ReadProfileSecurity(k.readSection, k.key);
  }
};

std::uint16_t ReadInteger(const char* section, const char* key, int fallback) {
  return static_cast<std::uint16_t>(GetPrivateProfileInt(section, key, fallback, ProfilePath));
}

}  // namespace

// Touches no globals, so the profile can be read again for a comparison while Settings holds
// unsaved changes.
SettingsRecord ReadSettingsRecord() {
  SettingsRecord record{};
  ForEachSettingsKey(record, FieldReader{});
  return record;
}

void ReadSettings() {
  // From here on the process holds the password (saved, typed or from the
  // environment): a crash must not write it into a core file.
  KeepSecretsOutOfCoreFiles();
  // The flag has to be read first: when it is 0, PASS is not read and SavedPassword keeps what it
  // held.
  SavePasswordFlag = ReadInteger("Network", kSavePasswordKey, 0);
  if (SavePasswordFlag != 0) {
    char scrambled[kSettingsTextSize];
    GetPrivateProfileString("Network", kPasswordKey, "", scrambled, sizeof scrambled, ProfilePath);
    UnscramblePassword(scrambled, SavedPassword);
  }
  LogToFileFlag = ReadInteger("Misc", "Log to File", 0);
  Settings = ReadSettingsRecord();
  NetworkTimeout = ReadInteger("Network", "Timeout", kDefaultNetworkTimeout);
  GetPrivateProfileString("Network", kCertFingerprintKey, "", CertFingerprint, sizeof CertFingerprint, ProfilePath);
}
