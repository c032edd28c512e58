#include "mailcheck/header_lines.h"

#include <cstring>

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kTab = '\t';

// Steps over one line end at `position`: LF alone, or CR and the byte after it
// whatever that is.
std::size_t AfterLineEnd(std::string_view block, std::size_t position) {
  if (block[position] == kLF) return position + 1;
  return position + 2 <= block.size() ? position + 2 : block.size();
}

// The position of the first CR, LF or NUL from `at` on, or the block's size.
std::size_t LineEndOrNul(std::string_view block, std::size_t at) {
  const char* begin = block.data() + at;
  std::size_t end = block.size() - at;
  for (char c : {kLF, kCR, '\0'}) {
    if (const void* hit = std::memchr(begin, c, end)) end = std::size_t(static_cast<const char*>(hit) - begin);
  }
  return at + end;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

namespace {

// NextHeaderLine into a buffer that keeps its room from line to line; false
// where NextHeaderLine gives none.
bool ReadHeaderLine(std::string_view block, std::size_t& position, std::string& line) {
  line.clear();
  std::size_t at = position;
  while (at < block.size() && block[at] != '\0') {
    // The bytes up to the next line end or NUL go in as one run.
    std::size_t run = LineEndOrNul(block, at);
    line.append(block.substr(at, run - at));
    at = run;
    if (at == block.size() || block[at] == '\0') break;
    at = AfterLineEnd(block, at);
    if (at < block.size() && block[at] == kTab) {
      line += ' ';
      ++at;
      continue;
    }
    position = at;
    return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> NextHeaderLine(std::string_view block, std::size_t& position) {
  std::string line;
  if (!ReadHeaderLine(block, position, line)) return std::nullopt;
  return line;
}

Sender SplitSender(std::string_view value) {
  if (std::size_t lt = value.find('<'); lt != std::string_view::npos) {
    std::string_view name = lt == 0 ? value : value.substr(0, lt - 1);
    std::string_view address = value.substr(lt + 1);
    if (std::size_t gt = address.rfind('>'); gt != std::string_view::npos) address = address.substr(0, gt);
    return {std::string(name), std::string(address)};
  }
  if (std::size_t open = value.find('('); open != std::string_view::npos) {
    std::string_view name = value.substr(open + 1);
    if (std::size_t close = name.rfind(')'); close != std::string_view::npos) name = name.substr(0, close);
    std::string_view address = open == 0 ? value : value.substr(0, open - 1);
    return {std::string(name), std::string(address)};
  }
  return {std::string(value), std::string(value)};
}

std::optional<std::string_view> FieldValue(std::string_view line, std::string_view field) {
  if (!line.starts_with(field)) return std::nullopt;
  return line.substr(field.size());
}

std::optional<std::string_view> FieldValueAnyCase(std::string_view line, std::string_view field) {
  if (line.size() < field.size()) return std::nullopt;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (AsciiLower(line[i]) != AsciiLower(field[i])) return std::nullopt;
  }
  return line.substr(field.size());
}

HeaderFields ReadHeaderFields(std::string_view block) {
  HeaderFields fields;
  std::size_t position = 0;
  std::string line;
  while (ReadHeaderLine(block, position, line)) {
    if (line.empty()) break;
    if (auto v = FieldValue(line, "From: ")) fields.from = std::string(*v);
    else if (auto v = FieldValue(line, "Subject: ")) fields.subject = std::string(*v);
    else if (auto v = FieldValueAnyCase(line, "Message-Id: ")) fields.messageId = std::string(*v);
    else if (auto v = FieldValue(line, "Date: ")) fields.date = std::string(*v);
  }
  return fields;
}
