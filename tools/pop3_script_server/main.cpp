// pop3_script_server SCRIPT: serves a script file on 127.0.0.1 until
// interrupted, then prints what the client sent and where it left the script.
#include <csignal>
#include <fstream>
#include <iostream>

#include "pop3_script_server/pop3_script_file.h"
#include "pop3_script_server/pop3_script_server.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pop3_script_server SCRIPT\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::cerr << "pop3_script_server: cannot read " << argv[1] << "\n";
    return 1;
  }
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // before the server thread starts
  try {
    Pop3ScriptServer server(ReadScriptFile(file));
    std::cout << "listening on 127.0.0.1:" << server.Port() << std::endl;
    int signal = 0;
    sigwait(&stop, &signal);
    for (const std::string& line : server.Lines()) std::cout << "C: " << line;
    for (const std::string& failure : server.Failures()) std::cout << "failure: " << failure << "\n";
    return server.Failures().empty() ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "pop3_script_server: " << error.what() << "\n";
    return 1;
  }
}
