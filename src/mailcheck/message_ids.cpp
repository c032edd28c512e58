#include "mailcheck/message_ids.h"

#include <cstdint>
#include <functional>
#include <string_view>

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

// The filled slots of a table, found by their texts: open addressing over
// slot numbers, at most half full, so a look-up costs a probe or two and the
// set a few bytes a slot.
class SlotSet {
 public:
  explicit SlotSet(const MessageIdTable& table) : table_(table) {
    std::size_t buckets = 2;
    while (buckets < 2 * table.size()) buckets *= 2;
    buckets_.assign(buckets, kFree);
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (const auto id = table[i]; id && !Contains(*id)) buckets_[Probe(*id)] = std::uint32_t(i);
    }
  }

  bool Contains(std::string_view id) const { return buckets_[Probe(id)] != kFree; }

 private:
  static constexpr std::uint32_t kFree = std::uint32_t(-1);

  // The bucket that holds id, or the free one where it would go.
  std::size_t Probe(std::string_view id) const {
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t at = std::hash<std::string_view>{}(id) & mask;; at = (at + 1) & mask) {
      if (buckets_[at] == kFree || table_[buckets_[at]] == id) return at;
    }
  }

  const MessageIdTable& table_;
  std::vector<std::uint32_t> buckets_;
};

// Calls `found` with the index of every new message, in order.
template <typename Found>
void ForEachNewMessage(const MessageIdTable* current, const MessageIdTable* previous, int messageCount,
                       Found found) {
  if (!previous) {
    for (int i = 0; i < messageCount; ++i) found(i);
    return;
  }
  if (!current) return;
  const SlotSet seen(*previous);
  for (std::size_t i = 0; i < current->size(); ++i) {
    const auto id = (*current)[i];
    if (id && !seen.Contains(*id)) found(int(i));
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
