#include "mailcheck/header_result.h"

#include "kanji/decode_header_value.h"
#include "mailcheck/header_lines.h"
#include "mailcheck/message_ids.h"
#include "settings/settings_record.h"

namespace {

std::string Identity(const HeaderFields& fields) {
  if (fields.messageId) return *fields.messageId;
  return FallbackMessageKey(fields.from.value_or(""), fields.date.value_or(""),
                            fields.subject.value_or(""));
}

// A decoded text may have been given room for its encoded form; it lives
// as long as the list and the cache, so it keeps no more than it holds.
std::string Fitted(std::string text) {
  text.shrink_to_fit();
  return text;
}

}  // namespace

HeaderResult ReadHeaderResult(std::string_view block) {
  HeaderFields fields = ReadHeaderFields(block);
  HeaderResult result;
  if (fields.from) {
    Sender sender = SplitSender(*fields.from, Settings.SpoolCode);
    result.name = Fitted(DecodeHeaderValue(sender.name, Settings.SpoolCode));
    result.address = DecodeAddress(sender.address);
  }
  if (fields.subject) result.subject = Fitted(DecodeHeaderValue(*fields.subject, Settings.SpoolCode));
  result.identity = Identity(fields);
  return result;
}

std::unique_ptr<MailEntry> MakeEntry(int index, std::optional<std::string> name, std::optional<std::string> address,
                                     std::optional<std::string> subject, const AliasNames& aliases) {
  auto entry = std::make_unique<MailEntry>();
  entry->index = index;
  if (address) {
    std::string alias = aliases.NameOf(*address);
    entry->name = alias.empty() ? std::move(name) : std::move(alias);
    entry->address = std::move(address);
  }
  entry->subject = std::move(subject);
  return entry;
}
