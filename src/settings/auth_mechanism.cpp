/*
 * Maps the Auth text to an AuthMechanism and back through one table, so a row added there is both
 * parsed and spelled.
 */
#include "settings/auth_mechanism.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<AuthMechanism, const char*>, 4> kNames{{
    {AuthMechanism::User, "USER"},
    {AuthMechanism::Plain, "PLAIN"},
    {AuthMechanism::XOAuth2, "XOAUTH2"},
    {AuthMechanism::OAuthBearer, "OAUTHBEARER"},
}};

bool SameLetters(std::string_view a, std::string_view b) {
  // Folds ASCII a to z only, so the match does not depend on the locale.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

std::optional<AuthMechanism> ParseAuthSetting(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Text made only of blanks also ends up here, since the trimming comes first.
  if (text.empty()) return AuthMechanism::User;
  for (const auto& [mechanism, name] : kNames) {
    if (SameLetters(text, name)) return mechanism;
  }
  return std::nullopt;
}

const char* MechanismName(AuthMechanism mechanism) {
  for (const auto& [each, name] : kNames) {
    if (each == mechanism) return name;
  }
  // A value without a row gets the default's name, so callers never receive null.
  return "USER";
}
