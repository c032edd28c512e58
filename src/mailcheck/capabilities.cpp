#include "mailcheck/capabilities.h"

#include <algorithm>

#include "mailcheck/reply_block_lines.h"

namespace {

bool SameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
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
