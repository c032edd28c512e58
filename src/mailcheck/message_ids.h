// Recognising the messages of the check before.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mailcheck/mail_entry.h"

// The key of a message without a Message-Id line, from the raw values of its
// From, Date and Subject lines (empty when absent). It never equals a
// Message-Id text.
std::string FallbackMessageKey(std::string_view from, std::string_view date,
                               std::string_view subject);

// The number of filled slots of `current` whose text is in no slot of
// `previous` (exact, case-sensitive). Without a previous table every message
// of `messageCount` is new; without a current table none is.
int CountNewMessages(const MessageIdTable* current, const MessageIdTable* previous,
                     int messageCount);
// The 0-based numbers of those messages, in order.
std::vector<int> NewMessageIndices(const MessageIdTable* current, const MessageIdTable* previous,
                                   int messageCount);
