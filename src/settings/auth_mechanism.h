// [Network] Auth: how the check logs in. USER (the default, also for an
// empty key) is USER and PASS; the others are SASL mechanisms sent with AUTH.
#pragma once

#include <optional>
#include <string_view>

enum class AuthMechanism {
  User,         // USER and PASS
  Plain,        // SASL PLAIN (RFC 4616)
  XOAuth2,      // SASL XOAUTH2: an OAuth2 access token
  OAuthBearer,  // SASL OAUTHBEARER (RFC 7628): an OAuth2 access token
};

// Empty or USER, PLAIN, XOAUTH2, OAUTHBEARER in any letter case, blanks
// around dropped; none for any other text.
std::optional<AuthMechanism> ParseAuthSetting(std::string_view text);

// The mechanism's name as the profile, AUTH and the SASL capability spell it.
const char* MechanismName(AuthMechanism mechanism);
