#include "mailcheck/message_ids.h"

#include <algorithm>

namespace {
// Starts every fallback key; a Message-Id line never yields this byte first
// in practice, and a clash would only make a message count as seen.
constexpr char kFallbackMark = '\x01';
}  // namespace

std::string FallbackMessageKey(std::string_view from, std::string_view date,
                               std::string_view subject) {
  std::string key(1, kFallbackMark);
  key.append(from).append(1, '\n').append(date).append(1, '\n').append(subject);
  return key;
}

int CountNewMessages(const MessageIdTable* current, const MessageIdTable* previous,
                     int messageCount) {
  if (!previous) return messageCount;
  if (!current) return 0;
  int count = 0;
  for (const auto& id : *current) {
    if (!id) continue;
    if (std::find(previous->begin(), previous->end(), id) == previous->end()) ++count;
  }
  return count;
}
