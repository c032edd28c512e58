#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"
#include "settings/profile_values.h"
#include "settings/settings_io.h"
#include "settings/settings_keys.h"

namespace {

struct FieldWriter {
  BOOL& allWritten;
  void Note(BOOL written) const { allWritten = allWritten && written; }
  void operator()(const SettingsKey& k, const char (&field)[kSettingsTextSize], const char*) const {
    Note(WritePrivateProfileString(k.writeSection, k.key, field, ProfilePath));
  }
  template <class Integer>
  void operator()(const SettingsKey& k, const Integer& field, int) const {
    Note(WriteProfileInt(k.writeSection, k.key, static_cast<std::int16_t>(field)));
  }
  void operator()(const SettingsKey& k, const COLORREF& field, COLORREF) const {
    Note(WriteProfileColor(k.writeSection, k.key, field));
  }
  void operator()(const SettingsKey& k, const std::uint16_t& field, SecurityDefault) const {
    Note(WriteProfileInt(k.writeSection, k.key, static_cast<std::int16_t>(field)));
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
