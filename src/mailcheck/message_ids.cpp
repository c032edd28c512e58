#include "mailcheck/message_ids.h"

#include <string_view>
#include <unordered_set>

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
  // A set of views into `previous`, which outlives it: one pass over each table.
  std::unordered_set<std::string_view> seen;
  seen.reserve(previous->size());
  for (const auto& id : *previous) {
    if (id) seen.insert(*id);
  }
  int count = 0;
  for (const auto& id : *current) {
    if (id && !seen.contains(*id)) ++count;
  }
  return count;
}
