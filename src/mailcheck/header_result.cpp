#include "mailcheck/header_result.h"

#include <algorithm>

#include "kanji/decode_header_value.h"
#include "mailcheck/header_lines.h"
#include "mailcheck/message_ids.h"
#include "platform/core/store/profile.h"
#include "settings/settings_record.h"

namespace {

// The [Alias] name of a sender address, empty when it has none.
std::string AliasOf(const std::string& address) {
  char alias[kSettingsTextSize];
  int length = GetPrivateProfileString("Alias", address.c_str(), "", alias, sizeof alias, ProfilePath);
  return std::string(alias, std::size_t(std::max(length, 0)));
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

std::unique_ptr<MailEntry> MakeEntry(int index, const HeaderResult& result) {
  auto entry = std::make_unique<MailEntry>();
  entry->index = index;
  if (result.address) {
    std::string alias = AliasOf(*result.address);
    entry->name = alias.empty() ? result.name : std::move(alias);
    entry->address = result.address;
  }
  entry->subject = result.subject;
  return entry;
}
