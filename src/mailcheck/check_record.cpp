#include "mailcheck/mail_check.h"

MailCheck CheckRecord;
int MessageCount = 0;
std::optional<MessageIdTable> CurrentIds;
std::optional<MessageIdTable> PreviousIds;
std::optional<MailEntryTable> PendingEntries;
int NewMailCount = 0;

void ResetCheckGlobals() {
  CheckRecord = MailCheck{};
  MessageCount = 0;
  CurrentIds.reset();
  PreviousIds.reset();
  PendingEntries.reset();
  NewMailCount = 0;
}
