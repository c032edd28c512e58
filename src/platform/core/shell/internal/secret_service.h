// The Secret Service keyring through libsecret.
#pragma once

#include "platform/core/shell/keyring.h"

KeyringApi& SecretServiceKeyring();
