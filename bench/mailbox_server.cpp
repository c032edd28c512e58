// bench_mailbox_server [--reused-logins | --mailutils | --courier ROOT]: a
// dovecot POP3 server on 127.0.0.1 with a generated mailbox, for the
// benchmark driver; with --reused-logins its login processes keep running for
// the next connection (dovecot's high-performance mode) instead of one
// starting for each; with --mailutils the server is GNU mailutils' pop3d
// instead, with --courier Courier's, unpacked into ROOT
// (bench/courier_unpack.sh). Prints
// "port N user U password P" once the server is up, then reads commands from
// standard input, one a line, and
// answers each with "ok" once done:
//   fill N    the mailbox holds messages 0 to N-1 (only the missing are added)
//   add F     the message in file F is added to the mailbox as it is
//   clear     the mailbox is emptied
//   profile P writes a profile for this server to the path P, the password
//             saved in it as the settings dialog saves it
//   quit      (or the end of input) stops the server
// SIGINT, SIGTERM and SIGHUP stop the server too.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "courier_server.h"
#include "dovecot_fixture.h"
#include "pop3_server_fixture.h"
#include "mailbox_messages.h"
#include "settings/password_scrambler.h"

namespace {

std::unique_ptr<Pop3ServerFixture> Server;

// Blocks the stop signals in every thread; one thread waits for them and
// stops the server before the program ends.
void StopOnSignals() {
  static sigset_t stop;
  sigemptyset(&stop);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop, signal);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  std::thread([] {
    int signal = 0;
    sigwait(&stop, &signal);
    Server.reset();
    _exit(1);
  }).detach();
}

void WriteProfile(const std::string& path, const Pop3ServerFixture& server) {
  char scrambled[kSettingsTextSize];
  ScramblePassword(server.Password().c_str(), scrambled);
  std::ofstream(path) << "[Network]\nHOST=127.0.0.1\nUSER=" << server.User() << "\nPort=" << server.Port()
                      << "\nSavePasswd=1\nPASS=" << scrambled << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  StopOnSignals();
  try {
    const std::string flag = argc > 1 ? argv[1] : "";
    if (flag == "--mailutils") {
      Server = StartPop3Server(Pop3Server::Mailutils, "bench", "bench");
    } else if (flag == "--courier" && argc > 2) {
      const std::filesystem::path login = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_courier_login";
      Server = std::make_unique<CourierServer>(argv[2], login, "bench", "bench");
    } else {
      DovecotOptions options;
      options.user = "bench";
      options.password = "bench";
      options.reusedLoginProcesses = flag == "--reused-logins";
      Server = std::make_unique<DovecotFixture>(options);
    }
    Pop3ServerFixture& server = *Server;
    std::cout << "port " << server.Port() << " user " << server.User() << " password "
              << server.Password() << std::endl;
    int held = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
      std::istringstream words(line);
      std::string command;
      words >> command;
      if (command == "fill") {
        int count = 0;
        words >> count;
        for (; held < count; ++held) server.AddMessage(BenchMessage(held));
      } else if (command == "add") {
        std::string path;
        words >> path;
        std::ifstream file(path, std::ios::binary);
        if (!file) {
          std::cout << "cannot read " << path << std::endl;
          continue;
        }
        server.AddMessage(std::string(std::istreambuf_iterator<char>(file), {}));
      } else if (command == "clear") {
        server.RemoveAll();
        held = 0;
      } else if (command == "profile") {
        std::string path;
        words >> path;
        WriteProfile(path, server);
      } else if (command == "quit") {
        break;
      } else {
        std::cout << "unknown command " << command << std::endl;
        continue;
      }
      std::cout << "ok" << std::endl;
    }
    Server.reset();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "bench_mailbox_server: " << error.what() << "\n";
    return 1;
  }
}
