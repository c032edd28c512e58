// The capabilities a CAPA reply (RFC 2449) lists that the check can use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Capabilities {
  bool uidl = false;        // UIDL: unique ids of all messages in one reply
  bool pipelining = false;  // PIPELINING: commands may be sent without waiting
  std::vector<std::string> sasl;  // SASL: the mechanisms AUTH takes (RFC 5034)
  // LOGIN-DELAY: the least seconds between two logins (RFC 2449).
  std::optional<int> loginDelay;
};

// Whether the SASL line lists the mechanism (letter case aside).
bool OffersMechanism(const Capabilities& capabilities, std::string_view mechanism);

// The capabilities of a CAPA reply block, status line to the final ".".
// Names compare without regard to ASCII letter case; arguments after a name
// and unknown names are passed over. None when the block is not a well
// formed "+OK" listing.
std::optional<Capabilities> ParseCapabilities(std::string_view block);
