/*
 * Splits UIDL replies into message numbers and ids, and gives up on the whole reply as soon as one
 * part is malformed. Both parsers read a line through NumberAndId, where number 0 stands for any
 * bad line, so a single test covers syntax and range.
 */
#include "mailcheck/uidl_listing.h"

#include <algorithm>
#include <utility>

#include "mailcheck/reply_block_lines.h"

namespace {

bool IsIdByte(char c) { return c >= 0x21 && c <= 0x7E; }

// The message number at the start of a listing line, 0 when it is none of
// 1 to messageCount.
int MessageNumber(std::string_view digits, int messageCount) {
  if (digits.empty()) return 0;
  long long number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
    // Testing after every digit keeps a long digit string from overflowing: with messageCount 12,
    // "123" stops at 123.
    if (number > messageCount) return 0;
  }
  return int(number);
}

// The number and id of one "number SP id" line, number 0 when the line is not one.
std::pair<int, std::string_view> NumberAndId(std::string_view line, int messageCount) {
  std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {0, {}};
  int number = MessageNumber(line.substr(0, space), messageCount);
  std::string_view id = line.substr(space + 1);
  // The id is all that follows the first space, so "1 ab cd" fails here on its second space.
  if (id.empty() || id.size() > kLongestUniqueId || !std::all_of(id.begin(), id.end(), IsIdByte)) return {0, {}};
  return {number, id};
}

// Takes a copy, because sorting the caller's vector would break its order by message number.
bool AllUnlike(std::vector<std::string_view> ids) {
  if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

}  // namespace

std::optional<std::vector<std::string_view>> ParseUidlListing(std::string_view block,
                                                              int messageCount) {
  auto lines = ReplyBlockLines(block);
  if (!lines || messageCount < 0 || lines->size() != std::size_t(messageCount)) return std::nullopt;
  std::vector<std::string_view> ids(lines->size());
  for (std::string_view line : *lines) {
    auto [number, id] = NumberAndId(line, messageCount);
    if (number == 0) return std::nullopt;
    std::string_view& slot = ids[std::size_t(number - 1)];
    // Ids are never empty, so an empty slot means not yet listed. With as many lines as messages
    // and no repeats, no slot stays empty.
    if (!slot.empty()) return std::nullopt;  // the number came twice
    slot = id;
  }
  if (!AllUnlike(ids)) return std::nullopt;
  return ids;
}

std::optional<std::string_view> ParseUidlLine(std::string_view reply, int number) {
  if (reply.ends_with("\r\n")) reply.remove_suffix(2);
  if (!reply.starts_with("+OK ")) return std::nullopt;
  auto [listed, id] = NumberAndId(reply.substr(4), number);
  // NumberAndId only caps the number, so "+OK 3 x" passes it when 5 was asked for.
  if (listed != number || number == 0) return std::nullopt;
  return id;
}
