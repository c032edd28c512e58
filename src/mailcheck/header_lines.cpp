#include "mailcheck/header_lines.h"

#include <cstring>

#include "kanji/encoded_word.h"
#include "mailcheck/spool_chars.h"
#include "platform/core/text/byte_strings.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kTab = '\t';
constexpr char kSpace = ' ';

// Steps over the line end at `position`: the longest of CR CR LF, CR LF, LF
// and a lone CR.
std::size_t AfterLineEnd(std::string_view block, std::size_t position) {
  for (std::string_view end : {"\r\r\n", "\r\n", "\n", "\r"}) {
    if (block.substr(position).starts_with(end)) return position + end.size();
  }
  return position;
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

bool IsBlank(char c) { return c == kSpace || c == kTab; }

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
    // The empty line that ends the header is never continued.
    if (!line.empty() && at < block.size() && IsBlank(block[at])) {
      line += kSpace;
      ++at;
      continue;
    }
    position = at;
    return true;
  }
  return false;
}

// Where the first `wanted` byte outside quoted strings stands, or npos. A
// quote left open makes the quotes no syntax at all: then the first `wanted`.
std::size_t FindOutsideQuotes(std::string_view value, char wanted, int spoolCode) {
  bool quoted = false;
  std::size_t first = std::string_view::npos;
  for (SpoolChars c(value, spoolCode); !c.AtEnd(); c.Next()) {
    char ascii = c.Ascii();
    if (ascii == wanted && first == std::string_view::npos) first = c.Position();
    if (quoted && ascii == '\\') {
      c.Next();
      if (c.AtEnd()) break;
    } else if (ascii == '"') {
      quoted = !quoted;
    } else if (!quoted && ascii == wanted) {
      return c.Position();
    }
  }
  return quoted ? first : std::string_view::npos;
}

// `text` without its quoted strings' quotes, a backslash inside them taking
// the next character as itself.
std::string Unquoted(std::string_view text, int spoolCode) {
  std::string out;
  bool quoted = false;
  for (SpoolChars c(text, spoolCode); !c.AtEnd(); c.Next()) {
    char ascii = c.Ascii();
    if (ascii == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted && ascii == '\\') {
      c.Next();
      if (c.AtEnd()) break;
    }
    out.append(text.substr(c.Position(), c.Length()));
  }
  return out;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The text in front of a bracket at `at`, trailing blanks removed; where
// nothing but blanks stands there, the value from the bracket on.
std::string_view Before(std::string_view value, std::size_t at) {
  std::string_view before = WithoutTrailingBlanks(value.substr(0, at));
  return before.empty() ? value.substr(at) : before;
}

// The first mailbox of a From value that lists several: the value up to the
// first comma outside quoted strings, comments and angle brackets that
// follows an address ("@" or "<" before it), so that an unquoted comma in a
// display name ("Sato, Hanako <h@x>") does not cut it.
std::string_view FirstMailbox(std::string_view value, int spoolCode) {
  bool quoted = false, inAngle = false, sawAddress = false;
  int commentDepth = 0;
  for (SpoolChars c(value, spoolCode); !c.AtEnd(); c.Next()) {
    char ascii = c.Ascii();
    if ((quoted || commentDepth > 0) && ascii == '\\') {
      c.Next();
      if (c.AtEnd()) break;
    } else if (quoted) {
      quoted = ascii != '"';
    } else if (ascii == '(') {
      ++commentDepth;
    } else if (commentDepth > 0) {
      if (ascii == ')') --commentDepth;
    } else if (ascii == '"') {
      quoted = true;
    } else if (ascii == '<') {
      inAngle = sawAddress = true;
    } else if (ascii == '>') {
      inAngle = false;
    } else if (ascii == '@') {
      sawAddress = true;
    } else if (ascii == ',' && !inAngle && sawAddress) {
      return WithoutTrailingBlanks(value.substr(0, c.Position()));
    }
  }
  return value;
}

// An address found outside angle brackets, without the encoded words that
// stand there and the blanks around them.
std::string AddressOutsideBrackets(std::string_view text) {
  std::string address;
  std::size_t p = 0;
  while (std::optional<EncodedWord> word = FindEncodedWord(text, p)) {
    address.append(text.substr(p, word->begin - p));
    p = word->end;
  }
  address.append(text.substr(p));
  std::size_t first = address.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return address.substr(first, address.find_last_not_of(" \t") + 1 - first);
}

bool IsAllBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::optional<std::string> NextHeaderLine(std::string_view block, std::size_t& position) {
  std::string line;
  if (!ReadHeaderLine(block, position, line)) return std::nullopt;
  return line;
}

Sender SplitSender(std::string_view value, int spoolCode) {
  value = FirstMailbox(value, spoolCode);
  if (std::size_t lt = FindOutsideQuotes(value, '<', spoolCode); lt != std::string_view::npos) {
    std::string name = lt == 0 ? std::string(value) : Unquoted(Before(value, lt), spoolCode);
    if (IsAllBlank(name)) name = value.substr(lt);  // an empty quoted name, as no name at all
    std::string_view address = value.substr(lt + 1);
    if (std::size_t gt = address.rfind('>'); gt != std::string_view::npos) address = address.substr(0, gt);
    return {std::move(name), std::string(address)};
  }
  if (std::size_t open = FindOutsideQuotes(value, '(', spoolCode); open != std::string_view::npos) {
    std::string_view name = value.substr(open + 1);
    if (std::size_t close = name.rfind(')'); close != std::string_view::npos) name = name.substr(0, close);
    std::string_view address = open == 0 ? value : Before(value, open);
    return {std::string(name), AddressOutsideBrackets(address)};
  }
  return {std::string(value), AddressOutsideBrackets(value)};
}

std::optional<std::string_view> FieldValue(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (AsciiLower(line[i]) != AsciiLower(name[i])) return std::nullopt;
  }
  std::string_view value = line.substr(name.size() + 1);
  if (value.starts_with(kSpace)) value.remove_prefix(1);
  return value;
}

HeaderFields ReadHeaderFields(std::string_view block) {
  HeaderFields fields;
  std::size_t position = 0;
  std::string line;
  while (ReadHeaderLine(block, position, line)) {
    if (line.empty()) break;
    if (auto v = FieldValue(line, "From")) fields.from = std::string(*v);
    else if (auto v = FieldValue(line, "Subject")) fields.subject = std::string(*v);
    else if (auto v = FieldValue(line, "Message-Id")) fields.messageId = std::string(*v);
    else if (auto v = FieldValue(line, "Date")) fields.date = std::string(*v);
  }
  return fields;
}
