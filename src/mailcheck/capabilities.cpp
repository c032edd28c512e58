#include "mailcheck/capabilities.h"

#include <algorithm>

#include "mailcheck/reply_block_lines.h"
#include "platform/core/text/byte_strings.h"

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::optional<Capabilities> ParseCapabilities(std::string_view block) {
  auto lines = ReplyBlockLines(block);
  if (!lines) return std::nullopt;
  Capabilities found;
  for (std::string_view line : *lines) {
    std::string_view name = line.substr(0, line.find(' '));
    if (SameName(name, "UIDL")) found.uidl = true;
    if (SameName(name, "PIPELINING")) found.pipelining = true;
  }
  return found;
}
