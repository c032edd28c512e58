// What the fixtures of a server that serves one account's Maildir share:
// the account, a temporary directory, the server process with its output in
// that directory, and messages stored with LF line ends as a Unix MTA
// delivers them (the server serves them with CR LF).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "pop3_server_fixture.h"
#include "server_process.h"
#include "support/temp_directory.h"

class MaildirServerFixture : public Pop3ServerFixture {
 public:
  ~MaildirServerFixture() override;
  MaildirServerFixture(const MaildirServerFixture&) = delete;
  MaildirServerFixture& operator=(const MaildirServerFixture&) = delete;

  std::uint16_t Port() const override { return port_; }
  const std::string& User() const override { return login_; }
  const std::string& Password() const override { return password_; }

  void AddMessage(const std::string& bytes) override;
  void RemoveAll() override;

  std::string Log() const override;

 protected:
  // `maildir`: the Maildir's place in the directory; it is made empty.
  MaildirServerFixture(const char* tempName, std::string login, std::string password,
                       const std::filesystem::path& maildir);

  // Gives the server a few free ports: `start` starts it on Port() with its
  // output to Output() and says whether it came up. Throws
  // std::runtime_error, with the output, when it never does.
  void StartOnAFreePort(const std::string& name, const std::function<bool()>& start);

  const std::filesystem::path& Directory() const { return directory_; }
  std::filesystem::path Output() const { return directory_ / "server.out"; }
  ServerProcess& Daemon() { return daemon_; }

 private:
  std::string login_;
  std::string password_;
  TempDirectory temp_;
  std::filesystem::path directory_ = temp_.path();
  std::filesystem::path maildir_;
  std::uint16_t port_ = 0;
  int added_ = 0;
  ServerProcess daemon_;
};
