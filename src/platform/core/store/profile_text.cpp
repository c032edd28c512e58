/*
 * Finds, lists and edits key=value lines in a profile's text held in memory. Locate walks the text
 * through LineAt and records byte positions, and the two editing functions splice at those
 * positions, which is how all other lines keep their bytes. ProfileSectionEntries walks by the
 * same heading and key rules as Locate, so the two must change together.
 */
#include "platform/core/store/internal/profile_text.h"

#include <cstring>

#include "platform/core/text/byte_strings.h"
#include "platform/core/text/sjis_text.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// lstrcmpi needs a terminating NUL, which a view lacks, hence the copies.
bool SameName(std::string_view a, std::string_view b) {
  return lstrcmpi(std::string(a).c_str(), std::string(b).c_str()) == 0;
}

// Where a section and key are, or would go, in a profile's text.
struct KeyLocation {
  bool sectionFound = false;
  bool keyFound = false;
  std::size_t lineBegin = 0;  // the key line, without its line break
  std::size_t lineEnd = 0;
  // Points into the text given to Locate and is invalid once that text is edited.
  std::string_view value;
  std::size_t insertAt = 0;  // after the last key line of the first matching section
};

// One line of a profile's text: where it ends without its line break, where
// the next one begins, and its text without blanks around it.
struct ProfileLine {
  std::size_t end = 0;
  std::size_t next = 0;
  std::string_view trimmed;
};

// For "a=1\r\nb" and pos 0, end is 3, next is 5 and trimmed is "a=1". A last line without a break
// has next at the text's size, which ends the callers' loops.
ProfileLine LineAt(std::string_view text, std::size_t pos) {
  const auto newline = text.find('\n', pos);
  ProfileLine line;
  line.next = newline == std::string_view::npos ? text.size() : newline + 1;
  line.end = newline == std::string_view::npos ? text.size() : newline;
  if (line.end > pos && text[line.end - 1] == '\r') --line.end;
  line.trimmed = Trim(text.substr(pos, line.end - pos));
  return line;
}

KeyLocation Locate(std::string_view text, std::string_view section, std::string_view key) {
  KeyLocation where;
  bool inMatch = false;
  bool inFirstMatch = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto [end, next, line] = LineAt(text, pos);
    const auto close = line.find(']');
    // A line such as "[abc" without ']' is no heading and is tried as a key line below. Whatever
    // follows the first ']' is ignored.
    if (!line.empty() && line.front() == '[' && close != std::string_view::npos) {
      inMatch = SameName(Trim(line.substr(1, close - 1)), Trim(section));
      inFirstMatch = inMatch && !where.sectionFound;
      if (inFirstMatch) {
        where.sectionFound = true;
        where.insertAt = next;
      }
    } else if (inMatch && !line.empty() && line.front() != ';') {
      const auto equals = line.find('=');
      if (equals != std::string_view::npos) {
        // The first match wins, even when the section's heading occurs again later.
        if (!where.keyFound && SameName(Trim(line.substr(0, equals)), Trim(key))) {
          where.keyFound = true;
          where.lineBegin = pos;
          where.lineEnd = end;
          where.value = Trim(line.substr(equals + 1));
        }
        // Only lines with '=' move the insertion point, so blank lines and comments that close a
        // section stay below a new key. In "[a]\nx=1\n\n[b]\n" it is 8, just before the blank
        // line.
        if (inFirstMatch) where.insertAt = next;
      }
    }
    pos = next;
  }
  return where;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The first line break decides for the whole text; a text without one gets "\n".
std::string LineEnding(std::string_view text) {
  const auto newline = text.find('\n');
  return (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r') ? "\r\n" : "\n";
}

// "a=1\n\n" gives true, "a=1\n" false.
bool EndsWithBlankLine(std::string_view text) {
  if (text.empty() || text.back() != '\n') return false;
  text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const auto newline = text.rfind('\n');
  const auto last = newline == std::string_view::npos ? text : text.substr(newline + 1);
  return Trim(last).empty();
}

}  // namespace

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
  const KeyLocation where = Locate(text, section, key);
  if (!where.keyFound) return std::nullopt;
  // A value saved as UTF-8 is handed out as Shift-JIS where it has such a form.
  return AsSjisText(where.value);
}

std::vector<std::pair<std::string, std::string>> ProfileSectionEntries(std::string_view text,
                                                                        std::string_view section) {
  std::vector<std::pair<std::string, std::string>> entries;
  bool inMatch = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const ProfileLine line = LineAt(text, pos);
    const auto close = line.trimmed.find(']');
    if (!line.trimmed.empty() && line.trimmed.front() == '[' && close != std::string_view::npos) {
      inMatch = SameName(Trim(line.trimmed.substr(1, close - 1)), Trim(section));
    } else if (inMatch && !line.trimmed.empty() && line.trimmed.front() != ';') {
      const auto equals = line.trimmed.find('=');
      if (equals != std::string_view::npos) {
        // Repeated keys are all kept; only the value is converted, the key keeps its bytes.
        entries.emplace_back(Trim(line.trimmed.substr(0, equals)), AsSjisText(Trim(line.trimmed.substr(equals + 1))));
      }
    }
    pos = line.next;
  }
  return entries;
}

bool IsStorableKey(const char* section, const char* key, const char* value) {
  if (section == nullptr || key == nullptr || value == nullptr) return false;
  // Tested without blanks because reading trims the line too: " ;x" would come back as a comment.
  const std::string_view name = Trim(key);
  return !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value) &&
         std::strchr(section, ']') == nullptr && std::strchr(key, '=') == nullptr && !name.empty() &&
         name.front() != '[' && name.front() != ';';
}

std::string WithProfileKey(std::string text, const char* section, const char* key, const char* value) {
  const std::string eol = LineEnding(text);
  const std::string keyLine = std::string(key) + "=" + value;
  const auto where = Locate(text, section, key);
  // lineEnd lies before the line break, so the line keeps its own "\n" or "\r\n".
  if (where.keyFound) return text.replace(where.lineBegin, where.lineEnd - where.lineBegin, keyLine);
  if (where.sectionFound) {
    // The heading or last key line may end the text without a break; the new key would otherwise
    // be glued to it.
    const bool needBreak = where.insertAt > 0 && text[where.insertAt - 1] != '\n';
    return text.insert(where.insertAt, (needBreak ? eol : "") + keyLine + eol);
  }
  if (!text.empty()) {
    // First the last line is ended, then a blank line is added unless there is one: "a=1" becomes
    // "a=1\n\n" before the heading.
    if (text.back() != '\n') text += eol;
    if (!EndsWithBlankLine(text)) text += eol;
  }
  return text + "[" + section + "]" + eol + keyLine + eol;
}

std::string WithoutProfileKey(std::string text, const char* section, const char* key) {
  // Each erase shifts the positions, so the search starts afresh. All duplicates must go, or the
  // next one would become the value that is read.
  for (auto where = Locate(text, section, key); where.keyFound; where = Locate(text, section, key)) {
    text.erase(where.lineBegin, LineAt(text, where.lineBegin).next - where.lineBegin);
  }
  return text;
}
