#include "mailcheck/mail_check.h"

MailCheck CheckRecord;
int MessageCount = 0;
std::optional<MessageIdTable> CurrentIds;
std::optional<MessageIdTable> PreviousIds;
std::optional<MailEntryTable> PendingEntries;
int NewMailCount = 0;
