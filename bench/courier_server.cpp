/*
 * Checks that the listener, the POP3 program and the login helper can be executed, then has the
 * fixture start the listener through env, which puts the unpacked library folders on the loader's
 * path. The account and Maildir travel as command-line arguments.
 */
#include "courier_server.h"

#include <unistd.h>

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr char kListener[] = "usr/sbin/couriertcpd";
constexpr char kServer[] = "usr/lib/courier/courier/courierpop3d";
// The account's home, which courierpop3d refuses when it is sticky (as /tmp).
constexpr char kMaildir[] = "home/Maildir";

// Called before the start, so a missing program is reported by its path.
void Require(const fs::path& program) {
  if (::access(program.c_str(), X_OK) != 0) {
    throw std::runtime_error("no executable " + program.string() +
                             " (bench/courier_unpack.sh unpacks Courier's POP3 server)");
  }
}

}  // namespace

CourierServer::CourierServer(const fs::path& root, const fs::path& login, const std::string& user,
                             const std::string& password)
    : MaildirServerFixture("courier", user, password, kMaildir) {
  const fs::path listener = root / kListener;
  const fs::path server = root / kServer;
  for (const fs::path& program : {listener, server, login}) Require(program);
  const std::string libraries = "LD_LIBRARY_PATH=" + (root / "usr/lib").string() + ":" +
                                (root / "usr/lib/x86_64-linux-gnu").string();
  const std::string maildir = (Directory() / kMaildir).string();
  // The first maildir is the login helper's own argument; the server path and the second maildir
  // are the command it executes after PASS. Port() is read inside the lambda, at each start.
  StartOnAFreePort("Courier's POP3 server", [&] {
    return Daemon().Start("/usr/bin/env",
                          {"env", libraries, listener.string(), "-address=127.0.0.1", "-nodnslookup",
                           "-noidentlookup", "-maxprocs=40", "-maxperip=40", std::to_string(Port()),
                           login.string(), user, password, maildir, server.string(), maildir},
                          Output(), {Port()});
  });
}
