#include "app/check_hints.h"

#include <filesystem>
#include <initializer_list>

#include "mailcheck/mail_check.h"
#include "platform/core/store/profile.h"
#include "platform/core/text/sjis_text.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

// A hint from its Shift-JIS template, each "%s" replaced in turn.
std::string Hint(const char* sjisTemplate, std::initializer_list<std::string> values) {
  std::string hint = SjisToUtf8(sjisTemplate);
  std::size_t at = 0;
  for (const std::string& value : values) {
    at = hint.find("%s", at);
    if (at == std::string::npos) break;
    hint.replace(at, 2, value);
    at += value.size();
  }
  return hint;
}

bool IsBareName(const std::string& name) { return name.find('/') == std::string::npos; }

// A bare profile name is looked for here after the current directory, and
// created here.
std::string InProfileDirectory(const std::string& name) { return ProfileDirectory() + "/" + name; }

}  // namespace

std::string NamedProfileHint(const std::string& profileArgument) {
  std::error_code error;
  std::string tried = std::filesystem::absolute(profileArgument, error).string();
  if (IsBareName(profileArgument)) tried += ", " + InProfileDirectory(profileArgument);
  return Hint(texts::check::kHintNamedProfile, {tried});
}

std::optional<KnownFailure> FailureBeforeConnecting(PasswordSource source) {
  if (Settings.HOST[0] == '\0') return std::nullopt;  // the host step names the profile
  if (Settings.USER[0] == '\0') {
    return KnownFailure{texts::check::kNoUser, Hint(texts::check::kHintEmptyUser, {ProfilePath})};
  }
  if (source == PasswordSource::None) {
    return KnownFailure{texts::check::kNoPassword, Hint(texts::check::kHintPassword, {})};
  }
  return std::nullopt;
}

std::string FailedCheckHint(const MailCheck& check, PasswordSource source) {
  // A failure that carries its own second line says it there.
  if (!check.failureDetail.empty()) return SjisToUtf8(check.failureDetail);
  const std::string host = SjisToUtf8(Settings.HOST);
  switch (check.error) {
    case CHECKERR_HOST:
      if (IsBareName(ProfilePath)) return Hint(texts::check::kHintNoProfile, {ProfileDirectory()});
      if (host.empty()) return Hint(texts::check::kHintEmptyHost, {ProfilePath});
      return Hint(texts::check::kHintUnknownHost, {host, ProfilePath});
    case CHECKERR_CONNECT:
      if (!check.refusedFingerprint.empty()) {
        return Hint(texts::check::kHintFingerprint, {check.refusedFingerprint, ProfilePath, check.refusedFingerprint});
      }
      return Hint(texts::check::kHintConnect, {host, std::to_string(Settings.Port), ProfilePath});
    case CHECKERR_PASS:
      // A password refused for its line break needs no hint where it comes from.
      if (check.failure == texts::kLineBreakInLogin || source == PasswordSource::Command) return {};
      if (source == PasswordSource::Profile) return Hint(texts::check::kHintSavedPasswordRefused, {ProfilePath});
      return Hint(texts::check::kHintEnvironmentPasswordRefused, {});
    default:
      return {};
  }
}
