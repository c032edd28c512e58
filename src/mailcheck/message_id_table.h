// What identifies each message of a check, slot by slot, with the texts of
// every slot back to back in one block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Slot i holds what identifies message i between checks: its Message-Id, or
// for a message without one a key made of its From, Date and Subject lines.
// An empty slot (a message the check never reached) matches nothing.
class MessageIdTable {
 public:
  void reserve(std::size_t count) { slots_.reserve(count); }

  // Fills slot index with id; the table grows to hold it, any slot skipped
  // stays empty. A table of 4 GiB of texts takes no more: the slot stays empty.
  void Put(std::size_t index, std::string_view id);
  void push_back(std::string_view id) { Put(size(), id); }

  std::size_t size() const { return slots_.size(); }
  // The text of slot i; none for an empty slot.
  std::optional<std::string_view> operator[](std::size_t i) const;

 private:
  struct Slot {
    std::uint32_t offset = 0;
    std::uint32_t length = kEmpty;
  };
  static constexpr std::uint32_t kEmpty = std::uint32_t(-1);

  std::string texts_;
  std::vector<Slot> slots_;
};
