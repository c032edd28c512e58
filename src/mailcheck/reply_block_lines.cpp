/*
 * Splits a reply block in one pass, returning views into the caller's buffer, which must outlive
 * them.
 */
#include "mailcheck/reply_block_lines.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::optional<std::vector<std::string_view>> ReplyBlockLines(std::string_view block) {
  if (!block.starts_with("+OK")) return std::nullopt;
  std::vector<std::string_view> lines;
  bool statusLine = true;
  while (!block.empty()) {
    std::size_t end = block.find(kLineEnd);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = block.substr(0, end);
    block.remove_prefix(end + kLineEnd.size());
    if (line.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    if (statusLine) {
      statusLine = false;
    } else if (line == ".") {
      // Bytes after the final "." make the whole block invalid.
      if (!block.empty()) return std::nullopt;
      return lines;
    } else {
      // The lone "." was tested first, so only stuffed lines get here: "..a" becomes ".a".
      if (line.starts_with('.')) line.remove_prefix(1);
      lines.push_back(line);
    }
  }
  return std::nullopt;  // no final "." line
}
