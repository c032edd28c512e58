// What one message's header block gives the list, before [Alias]; the unit
// the fast check keeps between checks under the message's unique id.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mailcheck/alias_names.h"

#include "mailcheck/mail_entry.h"

struct HeaderResult {
  std::optional<std::string> name;     // decoded name of the From line
  std::optional<std::string> address;  // as DecodeAddress shows it
  std::optional<std::string> subject;  // decoded
  std::string identity;                // Message-Id, or the key made without one
  bool operator==(const HeaderResult&) const = default;
};

// A TOP reply block of message `index`, not yet read.
struct ReceivedHeader {
  int index = 0;
  std::string block;
};

// Reads a TOP reply block: From, Subject and Message-Id, the texts decoded by
// the SpoolCode setting.
HeaderResult ReadHeaderResult(std::string_view block);

// The list entry of message `index` from a result's texts: the [Alias] name
// of the address when it has one, else the decoded name.
std::unique_ptr<MailEntry> MakeEntry(int index, std::optional<std::string> name, std::optional<std::string> address,
                                     std::optional<std::string> subject, const AliasNames& aliases);
