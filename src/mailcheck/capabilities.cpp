/*
 * Turns the reply to CAPA into a Capabilities record. ParseCapabilities takes the lines from
 * ReplyBlockLines, splits each into a name and arguments, and fills the fields of the names it
 * knows; OffersMechanism later searches the stored SASL list.
 */
#include "mailcheck/capabilities.h"

#include <algorithm>

#include "mailcheck/reply_block_lines.h"
#include "platform/core/text/byte_strings.h"

namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Comparing the sizes first keeps std::equal from reading past the end of b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The blank-separated words of a text.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    // Without another blank the word runs to the end of the text. Blanks in a row give empty
    // pieces, which are skipped.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// A LOGIN-DELAY argument: decimal seconds, sane in size.
std::optional<int> Seconds(std::string_view text) {
  // Nine digits reach at most 999999999, which fits an int; ten could overflow.
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int seconds = 0;
  for (char c : text) seconds = seconds * 10 + (c - '0');
  return seconds;
}

}  // namespace

bool OffersMechanism(const Capabilities& capabilities, std::string_view mechanism) {
  return std::any_of(capabilities.sasl.begin(), capabilities.sasl.end(),
                     [&](const std::string& offered) { return SameName(offered, mechanism); });
}

std::optional<Capabilities> ParseCapabilities(std::string_view block) {
  auto lines = ReplyBlockLines(block);
  if (!lines) return std::nullopt;
  Capabilities found;
  for (std::string_view line : *lines) {
    const std::size_t space = std::min(line.find(' '), line.size());
    const std::string_view name = line.substr(0, space);
    const std::vector<std::string_view> arguments = Words(line.substr(space));
    if (SameName(name, "UIDL")) found.uidl = true;
    if (SameName(name, "PIPELINING")) found.pipelining = true;
    // The words are views into the reply, so they are copied into strings that outlive it.
    if (SameName(name, "SASL")) found.sasl.assign(arguments.begin(), arguments.end());
    // Only the first argument counts, and one that is not a number leaves the delay unset.
    if (SameName(name, "LOGIN-DELAY") && !arguments.empty()) found.loginDelay = Seconds(arguments.front());
  }
  return found;
}
