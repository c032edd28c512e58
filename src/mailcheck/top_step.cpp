// PM_RECV_TOP: one message's header block becomes its MailEntry and its slot
// in the identity table.
//
//   block received  -> entry, widths, topIndex + 1;
//                      PM_SEND_QUIT after the last message, else PM_SEND_TOP
//   receive failed  -> CHECKERR_TRANSACTION, PM_SEND_QUIT
#include <algorithm>
#include <memory>

#include "kanji/decode_header_value.h"
#include "mailcheck/alias_names.h"
#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/header_lines.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/message_ids.h"
#include "mailcheck/transfer.h"
#include "platform/core/store/profile.h"
#include "settings/settings_record.h"

namespace {

// Read at the first message of each check.
AliasNames Aliases;

std::unique_ptr<MailEntry> MakeEntry(int index, const HeaderFields& fields) {
  auto entry = std::make_unique<MailEntry>();
  entry->index = index;
  if (fields.from) {
    Sender sender = SplitSender(*fields.from, Settings.SpoolCode);
    std::string alias = Aliases.NameOf(sender.address);
    entry->name = alias.empty() ? DecodeHeaderValue(sender.name, Settings.SpoolCode) : alias;
    entry->address = std::move(sender.address);
  }
  if (fields.subject) entry->subject = DecodeHeaderValue(*fields.subject, Settings.SpoolCode);
  return entry;
}

std::string Identity(const HeaderFields& fields) {
  if (fields.messageId) return *fields.messageId;
  return FallbackMessageKey(fields.from.value_or(""), fields.date.value_or(""),
                            fields.subject.value_or(""));
}

int WidthOf(const std::optional<std::string>& text, int placeholder) {
  return text ? int(text->size()) : placeholder;
}

template <typename Table, typename Value>
void PutSlot(Table& table, int index, Value value) {
  if (table.size() <= std::size_t(index)) table.resize(std::size_t(index) + 1);
  table[std::size_t(index)] = std::move(value);
}

}  // namespace

void ReceiveTopStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  int index = check->topIndex;
  if (index == 0) Aliases = AliasNames::FromProfile(ProfilePath);
  std::optional<std::string> block = ReceiveMultiLine(check->serverSocket, check->reader);
  if (!block) {
    FailReceive(check, step.error, step.name);
    GoOn(window, step.onFailure, check);
    return;
  }
  HeaderFields fields = ReadHeaderFields(*block);
  block.reset();

  std::unique_ptr<MailEntry> entry = MakeEntry(index, fields);
  check->nameWidth = std::max(check->nameWidth, WidthOf(entry->name, kSomeoneWidth));
  check->addressWidth = std::max(check->addressWidth, WidthOf(entry->address, kSomeoneWidth));
  check->subjectWidth = std::max(check->subjectWidth, WidthOf(entry->subject, kNoSubjectWidth));
  if (CurrentIds) PutSlot(*CurrentIds, index, std::optional<std::string>(Identity(fields)));
  if (PendingEntries) PutSlot(*PendingEntries, index, std::move(entry));

  check->topIndex = index + 1;
  GoOn(window, check->topIndex >= MessageCount ? PM_SEND_QUIT : step.next, check);
}
