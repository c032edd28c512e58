// Putting one message's header result into the running check.
#pragma once

#include "mailcheck/header_result.h"

struct MailCheck;

// Message `index` gets its list entry ([Alias] applied) and its identity
// slot, the check's widths grow to fit it, and topIndex counts it.
void StoreHeaderResult(MailCheck* check, int index, const HeaderResult& result);
