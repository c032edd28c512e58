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

namespace {

// Calls `found` with the index of every new message, in order.
template <typename Found>
void ForEachNewMessage(const MessageIdTable* current, const MessageIdTable* previous, int messageCount,
                       Found found) {
  if (!previous) {
    for (int i = 0; i < messageCount; ++i) found(i);
    return;
  }
  if (!current) return;
  // A set of views into `previous`, which outlives it: one pass over each table.
  std::unordered_set<std::string_view> seen;
  seen.reserve(previous->size());
  for (const auto& id : *previous) {
    if (id) seen.insert(*id);
  }
  for (std::size_t i = 0; i < current->size(); ++i) {
    const auto& id = (*current)[i];
    if (id && !seen.contains(*id)) found(int(i));
  }
}

}  // namespace

int CountNewMessages(const MessageIdTable* current, const MessageIdTable* previous,
                     int messageCount) {
  int count = 0;
  ForEachNewMessage(current, previous, messageCount, [&count](int) { ++count; });
  return count;
}

std::vector<int> NewMessageIndices(const MessageIdTable* current, const MessageIdTable* previous,
                                   int messageCount) {
  std::vector<int> indices;
  ForEachNewMessage(current, previous, messageCount, [&indices](int i) { indices.push_back(i); });
  return indices;
}
