#include <string_view>

#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"
#include "settings/profile_values.h"
#include "settings/settings_io.h"
#include "settings/settings_keys.h"

namespace {

bool EveryKey(const SettingsKey&) { return true; }

// The keys of the general settings dialog live in these two sections.
bool GeneralDialogKey(const SettingsKey& k) {
  return std::string_view(k.writeSection) == "Network" || std::string_view(k.writeSection) == "Icon";
}

struct FieldWriter {
  BOOL& allWritten;
  bool (*wanted)(const SettingsKey&) = EveryKey;
  void Note(BOOL written) const { allWritten = allWritten && written; }
  void operator()(const SettingsKey& k, const char (&field)[kSettingsTextSize], const char*) const {
    if (wanted(k)) Note(WritePrivateProfileString(k.writeSection, k.key, field, ProfilePath));
  }
  template <class Integer>
  void operator()(const SettingsKey& k, const Integer& field, int) const {
    if (wanted(k)) Note(WriteProfileInt(k.writeSection, k.key, static_cast<std::int16_t>(field)));
  }
  void operator()(const SettingsKey& k, const COLORREF& field, COLORREF) const {
    if (wanted(k)) Note(WriteProfileColor(k.writeSection, k.key, field));
  }
};

}  // namespace

BOOL StoreCertFingerprint(const char* fingerprint) {
  lstrcpyn(CertFingerprint, fingerprint, sizeof CertFingerprint);
  return WritePrivateProfileString("Network", kCertFingerprintKey, CertFingerprint, ProfilePath);
}

BOOL SaveSettings(const SettingsRecord& record) {
  BOOL allWritten = TRUE;
  ForEachSettingsKey(record, FieldWriter{allWritten});
  return allWritten;
}

BOOL SaveGeneralSettings(const SettingsRecord& record) {
  BOOL allWritten = TRUE;
  ForEachSettingsKey(record, FieldWriter{allWritten, GeneralDialogKey});
  return allWritten;
}
