// Cutting a header block into logical lines and reading the fields of a
// header line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The logical line that starts at `position` in `block`. A line ends at LF,
// CR LF, CR CR LF or a CR alone; a following line that begins with a space
// or a TAB continues it, the line end and that first blank becoming one
// space. `position` moves to the first byte of the next physical line. None
// when the block ends before a further line end.
std::optional<std::string> NextHeaderLine(std::string_view block, std::size_t& position);

struct Sender {
  std::string name;
  std::string address;
};

// Splits a From value into the sender's name and address:
// "name <address>", "<address>", "address (name)" or a bare address; of a
// list of mailboxes, the first. The name before "<" loses its trailing
// blanks and the quotes of a quoted string (a backslash there takes the next
// character as itself); an empty one counts as none. An address outside
// angle brackets loses the encoded words that stand with it. The raw text is
// read in the spool's kanji code (or as UTF-8 when it reads so), so no kanji
// byte counts as a bracket, quote, comma or backslash.
Sender SplitSender(std::string_view fromValue, int spoolCode);

// The value of `line` as the field `name` (e.g. "From"): the name in any
// letter case, a colon, and what follows it less one space when one comes
// first. None when the line is another field.
std::optional<std::string_view> FieldValue(std::string_view line, std::string_view name);

// The raw values of the header lines the check reads, the last of each kind.
struct HeaderFields {
  std::optional<std::string> from;
  std::optional<std::string> subject;
  std::optional<std::string> messageId;
  std::optional<std::string> date;
};

// Reads the logical lines of a TOP reply up to the empty line that ends the
// header; the status line and the lines after the header are not fields.
HeaderFields ReadHeaderFields(std::string_view block);
