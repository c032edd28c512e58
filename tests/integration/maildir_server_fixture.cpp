/*
 * Keeps one account's Maildir and server process in a temporary directory, so that a derived
 * fixture has only to write its configuration and start the daemon. The constructor makes new, cur
 * and tmp. StartOnAFreePort sets the port first and then runs the callback, which reads it.
 */
#include "maildir_server_fixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int kStartAttempts = 3;

}  // namespace

MaildirServerFixture::MaildirServerFixture(const char* tempName, std::string login, std::string password,
                                           const fs::path& maildir)
    : login_(std::move(login)), password_(std::move(password)), temp_(tempName), maildir_(directory_ / maildir) {
  for (const char* dir : {"new", "cur", "tmp"}) fs::create_directories(maildir_ / dir);
}

MaildirServerFixture::~MaildirServerFixture() { daemon_.Stop(); }

void MaildirServerFixture::StartOnAFreePort(const std::string& name, const std::function<bool()>& start) {
  for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
    // A port that is free now can be taken before the server binds it, so every attempt asks
    // again.
    port_ = FreePort();
    if (start()) return;
  }
  throw std::runtime_error(name + " did not come up:\n" + Log());
}

void MaildirServerFixture::AddMessage(const std::string& bytes) {
  const std::string name = MaildirName(++added_);
  WriteFile(maildir_ / "tmp" / name, WithLfLineEnds(bytes));
  // The rename makes the message appear in new as a whole, never half written.
  fs::rename(maildir_ / "tmp" / name, maildir_ / "new" / name);
}

void MaildirServerFixture::RemoveAll() { EmptyMaildir(maildir_); }

std::string MaildirServerFixture::Log() const {
  std::ifstream in(Output(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
