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

// The raw values of the header lines the check reads, the last of each kind.
struct HeaderFields {
  std::optional<std::string> from;       // after "From: "
  std::optional<std::string> subject;    // after "Subject: "
  std::optional<std::string> messageId;  // after "Message-Id: ", any letter case
  std::optional<std::string> date;       // after "Date: "
};

// Reads the logical lines of a TOP reply up to the empty line that ends the
// header; the status line and the lines after the header are not fields.
HeaderFields ReadHeaderFields(std::string_view block);
