// Where a saved password lives: in the desktop keyring when one answers
// (the profile then keeps SavePasswd=1 and no PASS key), else scrambled in
// [Network] PASS as ever, which is also read when the keyring has none.
#pragma once

#include <memory>

#include "platform/core/shell/keyring.h"
#include "platform/core/types.h"

// The keyring entry of the account in Settings: HOST, Port and USER.
KeyringEntry SavedPasswordEntry();

// A keyring call for the account, limited by [Network] Timeout.
std::unique_ptr<KeyringRequest> StartSavedPasswordStore(const char* password);
std::unique_ptr<KeyringRequest> StartSavedPasswordLookup();
std::unique_ptr<KeyringRequest> StartSavedPasswordDelete();

// Writes the profile once the keyring answered a store: SavePasswd=1, and
// the PASS key removed when the keyring holds the password, else PASS the
// scrambled password. TRUE when written.
BOOL RecordSavedPassword(const char* password, KeyringStatus stored);

// SavePasswd=0 and an empty PASS, as a dialog that keeps no password writes.
BOOL RecordNoSavedPassword();

// SavePasswd=0 and no PASS key at all, for a password deleted on purpose.
BOOL RecordForgottenPassword();

// Takes what a lookup found into SavedPassword; true when it found one.
bool TakeLookedUpPassword(const KeyringRequest& lookUp);

// For the command line, waiting for the keyring: the saved password from
// the keyring when SavePasswd is on and it holds one (else SavedPassword
// stays as ReadSettings found it in the profile).
void LookUpSavedPassword();
