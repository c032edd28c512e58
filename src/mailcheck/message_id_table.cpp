/*
 * Appends each id to one shared text block and finds it again by offset and length; views handed
 * out point into that block, which a later Put may move.
 */
#include "mailcheck/message_id_table.h"

#include <limits>

void MessageIdTable::Put(std::size_t index, std::string_view id) {
  if (slots_.size() <= index) slots_.resize(index + 1);
  if (texts_.size() + id.size() >= std::numeric_limits<std::uint32_t>::max()) return;
  slots_[index] = Slot{std::uint32_t(texts_.size()), std::uint32_t(id.size())};
  texts_ += id;
}

std::optional<std::string_view> MessageIdTable::operator[](std::size_t i) const {
  const Slot& slot = slots_[i];
  if (slot.length == kEmpty) return std::nullopt;
  return std::string_view(texts_).substr(slot.offset, slot.length);
}
