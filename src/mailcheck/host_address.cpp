/*
 * Scans the text once, left to right, and must use it up.
 */
#include "mailcheck/host_address.h"

bool IsDottedQuad(std::string_view host) {
  int parts = 0;
  std::size_t at = 0;
  while (parts < 4) {
    int value = 0;
    std::size_t digits = 0;
    // Stopping at four digits keeps value at 9999 or less, so a long run cannot overflow it;
    // "0001" fails below.
    while (at < host.size() && host[at] >= '0' && host[at] <= '9' && digits < 4) {
      value = value * 10 + (host[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    ++parts;
    if (parts < 4) {
      if (at >= host.size() || host[at] != '.') return false;
      ++at;
    }
  }
  return at == host.size();
}
