// bench_courier_login USER PASSWORD MAILDIR PROGRAM [ARGS...]: the login
// step of a POP3 session for the benchmark's Courier server, started by
// couriertcpd with the client on standard input and output. It greets,
// takes USER and PASS, and once they match starts PROGRAM (Courier's
// courierpop3d) in its place, as an authenticated login: AUTHENTICATED and
// MAILDIR set, the current directory the account's home, the Maildir's
// parent. That program answers the PASS and serves the rest of the session.
// Commands are read a byte at a time, so that nothing after PASS is taken
// from the program that follows.
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

void Reply(std::string_view line) {
  const std::string text = std::string(line) + "\r\n";
  if (::write(STDOUT_FILENO, text.data(), text.size()) != ssize_t(text.size())) std::exit(1);
}

// One command line without its line end; false at the end of the input or
// for a line longer than a command may be.
bool ReadCommand(std::string* line) {
  line->clear();
  char byte = 0;
  while (::read(STDIN_FILENO, &byte, 1) == 1) {
    if (byte == '\n') {
      if (!line->empty() && line->back() == '\r') line->pop_back();
      return true;
    }
    if (line->size() >= 255) return false;
    *line += byte;
  }
  return false;
}

// The argument after the command word, when the line is that command.
bool Argument(const std::string& line, std::string_view command, std::string* argument) {
  if (line.size() <= command.size() || line[command.size()] != ' ') return false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(line[i])) != command[i]) return false;
  }
  *argument = line.substr(command.size() + 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const std::string user = argv[1];
  const std::string password = argv[2];
  const std::filesystem::path maildir = argv[3];
  Reply("+OK benchmark POP3 login ready");
  std::string line, given, word;
  while (ReadCommand(&line)) {
    if (Argument(line, "USER", &word)) {
      given = word;
      Reply("+OK");
    } else if (Argument(line, "PASS", &word)) {
      if (given != user || word != password) {
        Reply("-ERR login refused");
        continue;
      }
      ::setenv("AUTHENTICATED", user.c_str(), 1);
      ::setenv("MAILDIR", maildir.c_str(), 1);
      if (::chdir(maildir.parent_path().c_str()) != 0) return 1;
      ::execv(argv[4], argv + 4);
      Reply("-ERR cannot start the mail server");
      return 1;
    } else if (line == "QUIT" || line == "quit") {
      Reply("+OK");
      return 0;
    } else {
      Reply("-ERR not before the login");
    }
  }
  return 0;
}
