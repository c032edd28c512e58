// The unique-id listing of a UIDL reply (RFC 1939).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Longest unique id a server may give.
constexpr std::size_t kLongestUniqueId = 70;

// The ids of a UIDL reply block, status line to the final ".": slot i holds
// the id of message i + 1, a view into `block`. None unless every line is
// "number SP id", every message 1 to messageCount is listed exactly once,
// nothing else is, and every id is 1 to 70 bytes of 0x21 to 0x7E and unlike
// every other id.
std::optional<std::vector<std::string_view>> ParseUidlListing(std::string_view block,
                                                              int messageCount);

// The id of a "+OK" reply to "UIDL number" ("+OK number SP id", CR LF at
// the end or not), a view into `reply`; none for any other reply or an id
// the listing would refuse.
std::optional<std::string_view> ParseUidlLine(std::string_view reply, int number);
