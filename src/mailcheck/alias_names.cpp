#include "mailcheck/alias_names.h"

#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"
#include "settings/settings_record.h"

namespace {

std::string ProfileKey(std::string_view key) {
  std::size_t first = key.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  key = key.substr(first, key.find_last_not_of(" \t") + 1 - first);
  std::string folded(key);
  for (char& c : folded) c = AsciiLower(c);
  return folded;
}

}  // namespace

AliasNames AliasNames::FromProfile(const char* profilePath) {
  AliasNames aliases;
  for (auto& [key, value] : GetPrivateProfileSectionEntries("Alias", profilePath)) {
    // A name is read into a settings-sized text, as a single key read would.
    if (value.size() >= std::size_t(kSettingsTextSize)) value.resize(kSettingsTextSize - 1);
    aliases.names_.emplace(ProfileKey(key), std::move(value));  // the first of equal keys counts
  }
  return aliases;
}

std::string AliasNames::NameOf(std::string_view address) const {
  auto found = names_.find(ProfileKey(address));
  return found == names_.end() ? std::string() : found->second;
}
