// Cutting a header block into logical lines and reading the fields of a
// header line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The logical line that starts at `position` in `block`, with continuation
// lines that begin with a TAB joined by one space; `position` moves to the
// first byte of the next physical line. None when the block ends before a
// further line end.
std::optional<std::string> NextHeaderLine(std::string_view block, std::size_t& position);

struct Sender {
  std::string name;
  std::string address;
};

// Splits a From value into the sender's name and address:
// "name <address>", "<address>", "address (name)" or a bare address.
Sender SplitSender(std::string_view fromValue);

// The rest of `line` after `field` (e.g. "From: "), compared byte for byte,
// or none when the line does not begin with it.
std::optional<std::string_view> FieldValue(std::string_view line, std::string_view field);

// As FieldValue, with ASCII letters matching either case.
std::optional<std::string_view> FieldValueAnyCase(std::string_view line, std::string_view field);
