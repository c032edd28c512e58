// The per-message display record and the per-check tables of the mail check.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mailcheck/message_id_table.h"

// One message of the mailbox as the list shows it. A text that the header
// block did not have is none.
struct MailEntry {
  int index = 0;  // 0-based message number; TOP asked for index + 1
  std::optional<std::string> name;     // alias, or the decoded name of the From line
  std::optional<std::string> address;  // from the From line, raw UTF-8 converted
  std::optional<std::string> subject;  // decoded
  // Copied from the check's widths when the entry enters the list.
  int nameWidth = 0;
  int addressWidth = 0;
  int subjectWidth = 0;
};

// Slot i holds the entry of message i. A table grows as the header steps
// fill it, so a mailbox count the server claims costs no memory by itself.
using MailEntryTable = std::vector<std::unique_ptr<MailEntry>>;


// Placeholders the widths count for a missing field.
constexpr int kSomeoneWidth = 9;     // "<SOMEONE>"
constexpr int kNoSubjectWidth = 12;  // "<NO SUBJECT>"
