#include "mailcheck/header_result.h"

#include <algorithm>

#include "kanji/decode_header_value.h"
#include "mailcheck/header_lines.h"
#include "mailcheck/message_ids.h"
#include "platform/core/store/profile.h"
#include "settings/settings_record.h"

namespace {

// The [Alias] name of a sender address, empty when it has none.
const std::string& AliasOf(const std::string& address, AliasMemo& aliases) {
  auto [known, added] = aliases.try_emplace(address);
  if (added) {
    char alias[kSettingsTextSize];
    int length = GetPrivateProfileString("Alias", address.c_str(), "", alias, sizeof alias, ProfilePath);
    known->second.assign(alias, std::size_t(std::max(length, 0)));
  }
  return known->second;
}

std::string Identity(const HeaderFields& fields) {
  if (fields.messageId) return *fields.messageId;
  return FallbackMessageKey(fields.from.value_or(""), fields.date.value_or(""),
                            fields.subject.value_or(""));
}

}  // namespace

HeaderResult ReadHeaderResult(std::string_view block) {
  HeaderFields fields = ReadHeaderFields(block);
  HeaderResult result;
  if (fields.from) {
    Sender sender = SplitSender(*fields.from);
    result.name = DecodeHeaderValue(sender.name, Settings.SpoolCode);
    result.address = std::move(sender.address);
  }
  if (fields.subject) result.subject = DecodeHeaderValue(*fields.subject, Settings.SpoolCode);
  result.identity = Identity(fields);
  return result;
}

std::unique_ptr<MailEntry> MakeEntry(int index, std::optional<std::string> name, std::optional<std::string> address,
                                     std::optional<std::string> subject, AliasMemo& aliases) {
  auto entry = std::make_unique<MailEntry>();
  entry->index = index;
  if (address) {
    const std::string& alias = AliasOf(*address, aliases);
    entry->name = alias.empty() ? std::move(name) : alias;
    entry->address = std::move(address);
  }
  entry->subject = std::move(subject);
  return entry;
}
