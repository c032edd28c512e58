/*
 * Rewrites a pattern in one pass, turning ASCII letters outside brackets into two-letter classes.
 */
#include "platform/qt/file_pattern.h"

#include "platform/core/text/byte_strings.h"

namespace {

bool IsAsciiLetter(char c) { return AsciiLower(c) != AsciiUpper(c); }

}  // namespace

std::string CaseFreePattern(std::string_view pattern) {
  std::string out;
  bool inClass = false;  // inside a [...] the letters are left as written
  for (const char c : pattern) {
    if (c == ';') {
      // Leading or doubled semicolons add no blank, and blanks outside brackets are dropped:
      // "*.a;; *.b" becomes "*.[aA] *.[bB]".
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if (c == ' ') {
      if (inClass) out += c;
    } else if (inClass || !IsAsciiLetter(c)) {
      out += c;
      if (c == '[') inClass = true;
      if (c == ']') inClass = false;
    } else {
      out += '[';
      out += AsciiLower(c);
      out += AsciiUpper(c);
      out += ']';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
