/*
 * Writes settings back to the profile. A walk over the key list with FieldCollector turns a record
 * into section, key and text entries, which are then stored in a single write. The same entries,
 * built from the record and from the profile, show whether there is anything to save. Each write
 * carries the mark from SecretOfProfile, so saving other settings does not loosen the protection
 * of a profile that holds a password.
 */
#include <algorithm>
#include <vector>

#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"
#include "settings/profile_values.h"
#include "settings/settings_io.h"
#include "settings/settings_keys.h"

namespace {

bool KeyPresent(const SettingsKey& k) {
  // Serves as the default for a missing key. With an empty default, a missing key and a key with
  // an empty value would look the same.
  constexpr char kAbsent[] = "\x01";
  char value[kSettingsTextSize];
  GetPrivateProfileString(k.readSection, k.key, kAbsent, value, sizeof value, ProfilePath);
  return lstrcmp(value, kAbsent) != 0;
}

// Collects every field's key and text, so that the profile is written once.
struct FieldCollector {
  // A reference, so the vector must outlive the walk; it also lets the const call operators
  // append.
  std::vector<ProfileKeyValue>& entries;
  // Uses writeSection, which can differ from readSection: Format is read from "Popup" but written
  // to "PopUp".
  void Add(const SettingsKey& k, std::string text) const { entries.push_back({k.writeSection, k.key, std::move(text)}); }
  void operator()(const SettingsKey& k, const char (&field)[kSettingsTextSize], const char*) const { Add(k, field); }
  template <class Integer>
  void operator()(const SettingsKey& k, const Integer& field, int) const {
    // Unsigned fields come out signed here, so 40000 is written as -25536 and the reader's 16-bit
    // cast turns it back into 40000.
    Add(k, ProfileIntText(static_cast<std::int16_t>(field)));
  }
  void operator()(const SettingsKey& k, const std::uint16_t& field, UnsignedDefault) const {
    Add(k, ProfileUnsignedText(field));
  }
  void operator()(const SettingsKey& k, const COLORREF& field, COLORREF) const { Add(k, ProfileColorText(field)); }
  void operator()(const SettingsKey& k, const char (&field)[kSettingsTextSize], OptionalText) const {
    // A cleared field is still written when its key exists, otherwise the old value would stay in
    // the file and come back at the next start.
    if (field[0] != '\0' || KeyPresent(k)) Add(k, field);
  }
  void operator()(const SettingsKey& k, const std::uint16_t& field, SecurityDefault) const {
    Add(k, ProfileIntText(static_cast<std::int16_t>(field)));
  }
};

std::vector<ProfileKeyValue> EveryField(const SettingsRecord& record) {
  std::vector<ProfileKeyValue> entries;
  ForEachSettingsKey(record, FieldCollector{entries});
  return entries;
}

}  // namespace

BOOL StoreCertFingerprint(const char* fingerprint) {
  // The global changes before the write, so the new fingerprint is in use even when FALSE is
  // returned.
  lstrcpyn(CertFingerprint, fingerprint, sizeof CertFingerprint);
  return WritePrivateProfileString("Network", kCertFingerprintKey, CertFingerprint, ProfilePath, SecretOfProfile());
}

BOOL SaveIconPosition(std::int16_t x, std::int16_t y) {
  const ProfileKeyValue entries[] = {{"Icon", "X", ProfileIntText(x)}, {"Icon", "Y", ProfileIntText(y)}};
  return WritePrivateProfileKeys(entries, ProfilePath, SecretOfProfile());
}

BOOL SaveSettings(const SettingsRecord& record) {
  return WritePrivateProfileKeys(EveryField(record), ProfilePath, SecretOfProfile());
}

// Compared by their text forms, so a value the file spells otherwise (an
// old negative Port, FF8000) is no change.
bool SettingsDifferFromProfile(const SettingsRecord& record) {
  // Sections and keys need no comparing, as both lists come from the same walk in the same order.
  // An optional key present on one side only makes the lengths differ, which counts as a change.
  const auto same = [](const ProfileKeyValue& a, const ProfileKeyValue& b) { return a.value == b.value; };
  const std::vector<ProfileKeyValue> now = EveryField(record);
  const std::vector<ProfileKeyValue> stored = EveryField(ReadSettingsRecord());
  return !std::equal(now.begin(), now.end(), stored.begin(), stored.end(), same);
}

// Filters the full list by section, so a key added to the list under Network or Icon is saved here
// too.
BOOL SaveGeneralSettings(const SettingsRecord& record) {
  std::vector<ProfileKeyValue> entries = EveryField(record);
  // The keys of the general settings dialog live in these two sections.
  std::erase_if(entries, [](const ProfileKeyValue& e) { return e.section != "Network" && e.section != "Icon"; });
  return WritePrivateProfileKeys(entries, ProfilePath, SecretOfProfile());
}
