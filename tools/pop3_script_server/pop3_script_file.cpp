/*
 * Turns each script line into a call on the newest session: the first word picks the Pop3Session
 * method and the unescaped rest is its argument. A pause is held back until the next greeting,
 * reply or raw takes it. Errors from the helpers and from the session itself, such as a reply
 * before any step, leave with the line number in front.
 */
#include "pop3_script_server/pop3_script_file.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::runtime_error("bad \\x escape");
}

std::string Unescape(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (++i == text.size()) throw std::runtime_error("lone backslash");
    switch (text[i]) {
      case 'r': bytes += '\r'; break;
      case 'n': bytes += '\n'; break;
      case 't': bytes += '\t'; break;
      case '\\': bytes += '\\'; break;
      case 'x':
        // Both digits must lie inside the text. In \x41 at the start, i is 1 on the x, 3 is still
        // below the size 4, and 4 * 16 + 1 gives 65.
        if (i + 2 >= text.size()) throw std::runtime_error("bad \\x escape");
        bytes += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
        i += 2;
        break;
      default:
        throw std::runtime_error(std::string("unknown escape \\") + text[i]);
    }
  }
  return bytes;
}

std::size_t Number(const std::string& text) {
  std::size_t used = 0;
  const unsigned long value = std::stoul(text, &used);
  // stoul stops at the first character that is no digit, so "12ms" would pass as 12; `used` is
  // then 2, not 4, and the text is refused.
  if (used != text.size()) throw std::runtime_error("not a number: " + text);
  return value;
}

}  // namespace

std::vector<Pop3Session> ReadScriptFile(std::istream& in) {
  // One session exists from the start, so back() is valid and a script may omit its first
  // "session" line.
  std::vector<Pop3Session> sessions(1);
  std::chrono::milliseconds pause{0};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    try {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const std::size_t space = line.find(' ');
      const std::string word = line.substr(0, space);
      // Without a space, space + 1 would wrap to 0 and hand over the whole line as text.
      const std::string text = space == std::string::npos ? "" : Unescape(line.substr(space + 1));
      Pop3Session& session = sessions.back();
      if (word == "session") {
        // A leading or repeated "session" adds nothing while the current one is still empty.
        if (!session.Steps().empty()) sessions.emplace_back();
      } else if (word == "greeting") {
        // Taking the pause also resets it to zero, so it delays one part only.
        session.Greeting().ReplyAfter(std::exchange(pause, {}), text + "\r\n");
      } else if (word == "expect") {
        session.Expect(text + "\r\n");
      } else if (word == "prefix") {
        session.ExpectPrefix(text);
      } else if (word == "any") {
        session.ExpectAny();
      } else if (word == "reply" || word == "raw") {
        session.ReplyAfter(std::exchange(pause, {}), word == "reply" ? text + "\r\n" : text);
      } else if (word == "pause") {
        pause = std::chrono::milliseconds(Number(text));
      } else if (word == "cut") {
        session.CutAfter(Number(text));
      } else if (word == "close") {
        session.Close();
      } else if (word == "reset") {
        session.Reset();
      } else {
        throw std::runtime_error("unknown instruction " + word);
      }
    } catch (const std::exception& error) {
      throw std::runtime_error("script line " + std::to_string(number) + ": " + error.what());
    }
  }
  return sessions;
}
