// Logging in by SASL ([Network] Auth, RFC 5034): the mechanism named in the
// settings, the AUTH command with its initial response, and what a server's
// error challenge says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/auth_mechanism.h"

struct SaslLogin {
  std::string user;
  std::string secret;  // the password, or the OAuth2 access token
  std::string host;
  std::uint16_t port = 0;
};

// The mechanism's client response, before base64: PLAIN "^@user^@password"
// (no authorization id), XOAUTH2 "user=U^Aauth=Bearer T^A^A", OAUTHBEARER
// "n,a=U,^Ahost=H^Aport=P^Aauth=Bearer T^A^A".
std::string InitialResponse(AuthMechanism mechanism, const SaslLogin& login);

// RFC 5034 limits the AUTH line to 255 octets: "AUTH MECH response" when
// it fits, else "AUTH MECH" alone, the response going after the server's
// empty challenge. Both end with CR LF.
struct AuthCommands {
  std::string command;
  std::string pendingResponse;  // empty when the command carries it
};
AuthCommands MakeAuthCommands(AuthMechanism mechanism, const SaslLogin& login);

// The client's answer to an error challenge: a single ^A, base64.
inline constexpr char kAbortResponse[] = "AQ==\r\n";

// A "+ " challenge line's text decoded; the value of its JSON "status" field
// when it is one (XOAUTH2 and OAUTHBEARER error challenges), else the whole
// decoded text with control characters as blanks.
std::string ChallengeStatus(std::string_view challengeLine);

// A SASL login as it goes: the response still to send after the server's
// empty challenge, and what an error challenge said.
struct SaslExchange {
  std::string pendingResponse;
  std::string errorStatus;
  bool aborted = false;  // the error challenge was answered
};

// Base64 (RFC 4648) of the bytes.
std::string EncodeBase64(std::string_view bytes);
