/*
 * Turns one message's parsed header into its list entry, widths and identity slot.
 * ReadReceivedHeader takes the waiting reply out of the check, then hands the result to
 * StoreHeaderResult.
 */
#include "mailcheck/message_results.h"

#include <algorithm>

#include "mailcheck/mail_check.h"

namespace {

int WidthOf(const std::optional<std::string>& text, int placeholder) {
  return text ? int(text->size()) : placeholder;
}

template <typename Table, typename Value>
void PutSlot(Table& table, int index, Value value) {
  // Grows only when needed, so messages may arrive in any order: storing index 5 in an empty table
  // makes six slots.
  if (table.size() <= std::size_t(index)) table.resize(std::size_t(index) + 1);
  table[std::size_t(index)] = std::move(value);
}

}  // namespace

void StoreHeaderResult(MailCheck* check, int index, HeaderResult result) {
  std::unique_ptr<MailEntry> entry = MakeEntry(index, std::move(result.name), std::move(result.address),
                                               std::move(result.subject), check->aliases);
  check->nameWidth = std::max(check->nameWidth, WidthOf(entry->name, kSomeoneWidth));
  check->addressWidth = std::max(check->addressWidth, WidthOf(entry->address, kSomeoneWidth));
  check->subjectWidth = std::max(check->subjectWidth, WidthOf(entry->subject, kNoSubjectWidth));
  // The identity is still whole here, since only the name, address and subject were moved out
  // above.
  if (check->currentIds) check->currentIds->Put(std::size_t(index), result.identity);
  if (check->pendingEntries) PutSlot(*check->pendingEntries, index, std::move(entry));
}

void ReadReceivedHeader(MailCheck* check) {
  if (!check->receivedHeader) return;
  const int index = check->receivedHeader->index;
  HeaderResult result = ReadHeaderResult(check->receivedHeader->block);
  check->receivedHeader.reset();
  FastCheckState& fast = check->fast;
  // Must come before the call below, which moves the result away.
  if (fast.fetched) fast.fetched->Add(fast.uids[std::size_t(index)], result);
  StoreHeaderResult(check, index, std::move(result));
}
