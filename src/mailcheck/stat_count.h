// The message count and mailbox size of a "+OK" reply to STAT.
#pragma once

#include <cstdint>
#include <optional>

// The decimal digits from the reply's fifth byte on (after "+OK" and exactly
// one space), 0 when there are none; counted without overflow, so a count
// beyond the range of int stops at its largest value.
int StatMessageCount(const char* reply);

// The size in octets after the count and exactly one space; none without
// its digits, or beyond 64 bits.
std::optional<std::uint64_t> StatMailboxSize(const char* reply);
