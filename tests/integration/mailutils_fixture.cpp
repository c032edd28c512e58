/*
 * Runs GNU pop3d as a foreground child process on generated configuration. The constructor checks
 * the binary, makes the directories that the configuration names and passes a callback to
 * StartOnAFreePort. Every attempt writes the files again before the start, because the
 * configuration holds the port number.
 */
#include "mailutils_fixture.h"

#include <crypt.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr char kBinary[] = "/usr/sbin/pop3d";
constexpr char kDomain[] = "zupo.test";
// The fixed salt gives the same password the same hash on every run. crypt_r reports failure by
// null or by a string that begins with an asterisk, and both become an exception.
std::string CryptedPassword(const std::string& password) {
  crypt_data data{};
  const char* hash = ::crypt_r(password.c_str(), "$6$zupotest$", &data);
  if (!hash || hash[0] == '*') throw std::runtime_error("crypt cannot hash the test password");
  return hash;
}

}  // namespace

MailutilsFixture::MailutilsFixture(const std::string& user, const std::string& password)
    : MaildirServerFixture("pop3d", user + "@" + kDomain, password, "home/INBOX") {
  // Checked before any start, so that a missing binary gets its own message.
  if (::access(kBinary, X_OK) != 0) {
    throw std::runtime_error(std::string("GNU pop3d is not installed (no executable ") + kBinary +
                             "); scripts/install-deps.sh installs mailutils-pop3d");
  }
  for (const char* dir : {"domains", "locks"}) fs::create_directory(Directory() / dir);
  StartOnAFreePort("GNU pop3d", [&] {
    WriteFiles(user);
    return Daemon().Start(kBinary,
                          {"pop3d", "--config-file=" + (Directory() / "pop3d.conf").string(), "--daemon",
                           "--foreground"},
                          Output(), {Port()});
  });
}

void MailutilsFixture::WriteFiles(const std::string& user) {
  const std::string dir = Directory().string();
  std::ostringstream conf;
  conf << "pidfile " << dir << "/pop3d.pid;\n"
       << "server 127.0.0.1:" << Port() << " {\n};\n"
       << "auth {\n  authorization virtdomain;\n  authentication generic;\n};\n"
       << "virtdomain {\n  passwd-dir " << dir << "/domains;\n};\n"
       << "logging {\n  syslog false;\n};\n"
       // Nothing outside the directory: no system lock directories.
       << "locking {\n  type null;\n};\n"
       << "mandatory-locking {\n  enable false;\n  lock-directory " << dir << "/locks;\n};\n";
  WriteFile(Directory() / "pop3d.conf", conf.str());
  // user:crypted password:uid:gid:gecos:home (the maildrop is home/INBOX):shell
  WriteFile(Directory() / "domains" / kDomain, user + ":" + CryptedPassword(Password()) + ":" +
                                                  std::to_string(::geteuid()) + ":" +
                                                  std::to_string(::getegid()) + "::" + dir + "/home:/bin/false\n");
}

