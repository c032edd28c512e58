// The [Alias] section as one check reads it: sender address -> the name to
// show. Read once, so that a check costs one look-up per message however
// many aliases the profile holds.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class AliasNames {
 public:
  AliasNames() = default;
  static AliasNames FromProfile(const char* profilePath);

  // The alias of a sender address, empty when it has none. Keys compare as
  // the profile compares them: without blanks around, letters in any case.
  std::string NameOf(std::string_view address) const;

 private:
  std::unordered_map<std::string, std::string> names_;
};
