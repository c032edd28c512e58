// Every Shift-JIS text of the program reads, as CP932, what the readable form
// beside it says: a comment at the end of its line, or the comment line above.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string name;
  std::string bytes;     // the literal as the compiler sees it
  std::string readable;  // UTF-8
};

// The bytes of a C string literal, adjacent pieces joined ("\x83""b").
std::string Unescape(const std::string& literal) {
  std::string out;
  bool inside = false;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    const char c = literal[i];
    if (c == '"') {
      inside = !inside;
    } else if (inside && c == '\\') {
      const char e = literal[++i];
      if (e == 'x') {
        std::size_t end = i + 1;
        while (end < literal.size() && std::isxdigit(static_cast<unsigned char>(literal[end]))) ++end;
        out += char(std::stoi(literal.substr(i + 1, end - i - 1), nullptr, 16));
        i = end - 1;
      } else {
        out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
      }
    } else if (inside) {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Cp932ToUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out(bytes.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* o = out.data();
  std::size_t outLeft = out.size();
  const bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != std::size_t(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

std::vector<Entry> ShiftJisEntries() {
  std::ifstream file(std::string(std::getenv("ZUPO_SOURCE_DIR")) + "/src/resources/texts.h");
  const std::regex definition(R"re(constexpr char (k\w+)\[\] = ((?:"(?:[^"\\]|\\.)*")+);\s*(?://\s?(.*))?)re");
  const std::regex commentLine(R"(^\s*//\s?(.*)$)");
  std::vector<Entry> entries;
  std::string line, previousComment;
  std::smatch m;
  while (std::getline(file, line)) {
    if (std::regex_search(line, m, definition)) {
      Entry entry{m[1], Unescape(m[2]), m[3].matched ? m[3].str() : previousComment};
      bool eightBit = false;
      for (unsigned char c : entry.bytes) eightBit |= c >= 0x80;
      if (eightBit) entries.push_back(entry);
    }
    previousComment = std::regex_match(line, m, commentLine) ? m[1].str() : "";
  }
  return entries;
}

TEST(TextsTest, EveryShiftJisTextReadsAsItsReadableForm) {
  const std::vector<Entry> entries = ShiftJisEntries();
  ASSERT_GT(entries.size(), 50u) << "texts.h not found or not parsed";
  for (const Entry& entry : entries) {
    const std::optional<std::string> text = Cp932ToUtf8(entry.bytes);
    ASSERT_TRUE(text) << entry.name << " is no CP932 text";
    // The readable forms leave out line ends and trailing blanks, show an
    // inner line break as " / ", and may go on after two blanks with a note.
    std::string shown = std::regex_replace(*text, std::regex("[\\r\\n ]+$"), "");
    shown = std::regex_replace(shown, std::regex("\\n"), " / ");
    const bool same = entry.readable == shown || entry.readable.rfind(shown + "  ", 0) == 0;
    EXPECT_TRUE(same) << entry.name << ": bytes read \"" << shown << "\", the comment says \""
                      << entry.readable << "\"";
  }
}

}  // namespace
