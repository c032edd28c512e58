/*
 * Builds what the client sends in a SASL login and reads what an error challenge says.
 * MakeAuthCommands takes the raw response of InitialResponse, encodes it and decides whether it
 * fits on the AUTH line; ChallengeStatus goes the other way, from base64 to readable text. No
 * state is kept between calls.
 */
#include "mailcheck/sasl.h"

#include <openssl/evp.h>

#include <vector>

#include "kanji/decode_base64.h"

namespace {

constexpr std::size_t kAuthLineLimit = 255;  // RFC 5034, CR LF included

// RFC 5801's saslname: "," and "=" written =2C and =3D.
std::string SaslName(std::string_view name) {
  std::string escaped;
  for (char c : name) {
    if (c == ',') escaped += "=2C";
    else if (c == '=') escaped += "=3D";
    else escaped += c;
  }
  return escaped;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// The string value of "key" in a flat JSON object, escapes left as they are.
std::optional<std::string> JsonString(std::string_view json, std::string_view key) {
  const std::string quoted = "\"" + std::string(key) + "\"";
  std::size_t at = json.find(quoted);
  if (at == std::string_view::npos) return std::nullopt;
  at = json.find_first_not_of(" \t\r\n", at + quoted.size());
  if (at == std::string_view::npos || json[at] != ':') return std::nullopt;
  at = json.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || json[at] != '"') return std::nullopt;
  std::string value;
  for (++at; at < json.size() && json[at] != '"'; ++at) {
    // The backslash is dropped and the next byte taken as it stands, so an escaped quote does not
    // end the value.
    if (json[at] == '\\' && at + 1 < json.size()) ++at;
    value += json[at];
  }
  return value;
}

}  // namespace

std::string InitialResponse(AuthMechanism mechanism, const SaslLogin& login) {
  switch (mechanism) {
    case AuthMechanism::Plain:
      // A literal "\0" would append nothing, being read as an empty C string.
      return std::string(1, '\0') + login.user + std::string(1, '\0') + login.secret;
    case AuthMechanism::XOAuth2:
      // The literal is split after \x01 because the "a" of "auth" would be read as another hex
      // digit.
      return "user=" + login.user + "\x01" + "auth=Bearer " + login.secret + "\x01\x01";
    case AuthMechanism::OAuthBearer:
      return "n,a=" + SaslName(login.user) + ",\x01" + "host=" + login.host + "\x01" + "port=" +
             std::to_string(login.port) + "\x01" + "auth=Bearer " + login.secret + "\x01\x01";
    case AuthMechanism::User:
      break;
  }
  return {};
}

AuthCommands MakeAuthCommands(AuthMechanism mechanism, const SaslLogin& login) {
  const std::string name = MechanismName(mechanism);
  const std::string response = EncodeBase64(InitialResponse(mechanism, login));
  const std::string whole = "AUTH " + name + " " + response + "\r\n";
  // With a five-letter mechanism name 242 characters remain for base64: 180 raw bytes make 240 and
  // fit, 181 make 244 and go separately.
  if (whole.size() <= kAuthLineLimit) return {whole, {}};
  return {"AUTH " + name + "\r\n", response + "\r\n"};
}

std::string ChallengeStatus(std::string_view challengeLine) {
  std::string_view text = Trimmed(challengeLine);
  if (text.starts_with("+")) text.remove_prefix(1);
  std::string decoded = DecodeBase64(Trimmed(text));
  if (const auto status = JsonString(decoded, "status")) decoded = *status;
  for (char& c : decoded) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and be blanked
    // too.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return std::string(Trimmed(decoded));
}

std::string EncodeBase64(std::string_view bytes) {
  // Four characters for each three bytes begun, plus the NUL that EVP_EncodeBlock writes but does
  // not count: 5 bytes need 9.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), std::size_t(n));
}
