/*
 * Moves the account's password between memory, the desktop keyring and the profile. The Start
 * functions create a keyring request; once its outcome is known, a Record function writes the flag
 * and PASS together, or TakeLookedUpPassword copies the found secret to SavedPassword.
 * ReadSettings must run earlier, because the account and the time limit come from the globals it
 * fills.
 */
#include "settings/saved_password.h"

#include <algorithm>
#include <chrono>

#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"
#include "settings/password_scrambler.h"
#include "settings/settings_keys.h"
#include "settings/settings_record.h"

namespace {

// At least one second, so a Timeout of 0 still gives the keyring time to answer.
std::chrono::seconds Limit() { return std::chrono::seconds(std::max<int>(1, NetworkTimeout)); }

std::unique_ptr<KeyringRequest> Start(KeyringRequest::Kind kind, const char* secret = "") {
  return std::make_unique<KeyringRequest>(kind, SavedPasswordEntry(), secret, Limit());
}

// SavePasswd and PASS in one write; the profile is its owner's alone from
// then on, whether it keeps the password or not.
BOOL RecordPasswordKeys(const char* flag, ProfileKeyValue pass) {
  const ProfileKeyValue entries[] = {{"NetWork", kSavePasswordKey, flag}, std::move(pass)};
  // Held is passed outright because SecretOfProfile judges the profile as it is before this write,
  // and on a first save it would find no password.
  return WritePrivateProfileKeys(entries, ProfilePath, ProfileSecret::Held);
}

}  // namespace

KeyringEntry SavedPasswordEntry() { return {Settings.HOST, Settings.Port, Settings.USER}; }

std::unique_ptr<KeyringRequest> StartSavedPasswordStore(const char* password) {
  return Start(KeyringRequest::Kind::Store, password);
}
std::unique_ptr<KeyringRequest> StartSavedPasswordLookup() { return Start(KeyringRequest::Kind::Lookup); }
std::unique_ptr<KeyringRequest> StartSavedPasswordDelete() { return Start(KeyringRequest::Kind::Delete); }

BOOL RecordSavedPassword(const char* password, KeyringStatus stored) {
  // The final true asks for the key to be removed rather than left with an empty value.
  if (stored == KeyringStatus::Done) return RecordPasswordKeys("1", {"NetWork", kPasswordKey, "", true});
  char scrambled[kSettingsTextSize];
  // Any status but Done ends here, so a failed store still keeps the password, up to the
  // scrambler's limit of 190 bytes.
  ScramblePassword(password, scrambled);
  return RecordPasswordKeys("1", {"NetWork", kPasswordKey, scrambled});
}

BOOL RecordNoSavedPassword() { return RecordPasswordKeys("0", {"NetWork", kPasswordKey, ""}); }

BOOL RecordForgottenPassword() { return RecordPasswordKeys("0", {"NetWork", kPasswordKey, "", true}); }

bool TakeLookedUpPassword(const KeyringRequest& lookUp) {
  if (lookUp.Status() != KeyringStatus::Done) return false;
  lstrcpyn(SavedPassword, lookUp.Secret().c_str(), sizeof SavedPassword);
  return true;
}

void LookUpSavedPassword() {
  if (SavePasswordFlag == 0) return;
  const auto lookUp = StartSavedPasswordLookup();
  lookUp->Answer();
  // The result can be ignored: without a find, SavedPassword is left untouched.
  TakeLookedUpPassword(*lookUp);
}
