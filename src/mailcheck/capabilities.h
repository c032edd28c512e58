// The capabilities a CAPA reply (RFC 2449) lists that the check can use.
#pragma once

#include <optional>
#include <string_view>

struct Capabilities {
  bool uidl = false;        // UIDL: unique ids of all messages in one reply
  bool pipelining = false;  // PIPELINING: commands may be sent without waiting
};

// The capabilities of a CAPA reply block, status line to the final ".".
// Names compare without regard to ASCII letter case; arguments after a name
// and unknown names are passed over. None when the block is not a well
// formed "+OK" listing.
std::optional<Capabilities> ParseCapabilities(std::string_view block);
