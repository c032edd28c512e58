#include "platform/qt/file_pattern.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string CaseFreePattern(std::string_view pattern) {
  std::string out;
  bool inClass = false;  // inside a [...] the letters are left as written
  for (const char c : pattern) {
    if (c == ';') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if (c == ' ') {
      if (inClass) out += c;
    } else if (inClass || !IsAsciiLetter(c)) {
      out += c;
      if (c == '[') inClass = true;
      if (c == ']') inClass = false;
    } else {
      out += '[';
      out += Lower(c);
      out += Upper(c);
      out += ']';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
