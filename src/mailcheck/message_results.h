// Putting one message's header result into the running check.
#pragma once

#include "mailcheck/header_result.h"

struct MailCheck;

// Message `index` gets its list entry ([Alias] applied) and its identity
// slot, and the check's widths grow to fit it.
void StoreHeaderResult(MailCheck* check, int index, HeaderResult result);

// Reads the TOP reply the check holds unread, if any: its result is stored,
// and kept by unique id for the next check when the check has ids.
void ReadReceivedHeader(MailCheck* check);
