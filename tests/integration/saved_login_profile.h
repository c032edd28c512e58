// The [Network] section of a profile that checks a test server on 127.0.0.1
// with its password saved, so that no password dialog opens.
#pragma once

#include <string>

#include "pop3_server_fixture.h"
#include "settings/password_scrambler.h"

inline std::string SavedLoginProfile(const Pop3ServerFixture& server) {
  char scrambled[kSettingsTextSize];
  ScramblePassword(server.Password().c_str(), scrambled);
  return "[Network]\nHOST=127.0.0.1\nUSER=" + server.User() + "\nPort=" + std::to_string(server.Port()) +
         "\nSavePasswd=1\nPASS=" + scrambled + "\n";
}
