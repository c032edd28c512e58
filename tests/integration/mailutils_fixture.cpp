#include "mailutils_fixture.h"

#include <crypt.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr char kBinary[] = "/usr/sbin/pop3d";
constexpr char kDomain[] = "zupo.test";
constexpr int kStartAttempts = 3;
std::string CryptedPassword(const std::string& password) {
  crypt_data data{};
  const char* hash = ::crypt_r(password.c_str(), "$6$zupotest$", &data);
  if (!hash || hash[0] == '*') throw std::runtime_error("crypt cannot hash the test password");
  return hash;
}

std::string WithLfLineEnds(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  }
  return text;
}

}  // namespace

MailutilsFixture::MailutilsFixture(const std::string& user, const std::string& password)
    : login_(user + "@" + kDomain), password_(password) {
  if (::access(kBinary, X_OK) != 0) {
    throw std::runtime_error(std::string("GNU pop3d is not installed (no executable ") + kBinary +
                             "); scripts/install-deps.sh installs mailutils-pop3d");
  }
  for (const char* dir : {"domains", "locks", "home", "home/INBOX", "home/INBOX/new", "home/INBOX/cur",
                          "home/INBOX/tmp"}) {
    fs::create_directory(directory_ / dir);
  }
  for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
    port_ = FreePort();
    WriteFiles(user);
    if (daemon_.Start(kBinary,
                      {"pop3d", "--config-file=" + (directory_ / "pop3d.conf").string(), "--daemon",
                       "--foreground"},
                      directory_ / "pop3d.out", {port_})) {
      return;
    }
  }
  throw std::runtime_error("GNU pop3d did not come up:\n" + Log());
}

MailutilsFixture::~MailutilsFixture() {
  daemon_.Stop();
}

void MailutilsFixture::WriteFiles(const std::string& user) {
  const std::string dir = directory_.string();
  std::ostringstream conf;
  conf << "pidfile " << dir << "/pop3d.pid;\n"
       << "server 127.0.0.1:" << port_ << " {\n};\n"
       << "auth {\n  authorization virtdomain;\n  authentication generic;\n};\n"
       << "virtdomain {\n  passwd-dir " << dir << "/domains;\n};\n"
       << "logging {\n  syslog false;\n};\n"
       // Nothing outside the directory: no system lock directories.
       << "locking {\n  type null;\n};\n"
       << "mandatory-locking {\n  enable false;\n  lock-directory " << dir << "/locks;\n};\n";
  WriteFile(directory_ / "pop3d.conf", conf.str());
  // user:crypted password:uid:gid:gecos:home (the maildrop is home/INBOX):shell
  WriteFile(directory_ / "domains" / kDomain, user + ":" + CryptedPassword(password_) + ":" +
                                                  std::to_string(::geteuid()) + ":" +
                                                  std::to_string(::getegid()) + "::" + dir + "/home:/bin/false\n");
}

void MailutilsFixture::AddMessage(const std::string& bytes) {
  const std::string name = MaildirName(++added_);
  WriteFile(Maildir() / "tmp" / name, WithLfLineEnds(bytes));
  fs::rename(Maildir() / "tmp" / name, Maildir() / "new" / name);
}

void MailutilsFixture::RemoveAll() { EmptyMaildir(Maildir()); }

std::string MailutilsFixture::Log() const {
  std::ifstream in(directory_ / "pop3d.out", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
