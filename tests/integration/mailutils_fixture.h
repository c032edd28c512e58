// A private GNU mailutils pop3d for integration tests, in its daemon mode
// with a configuration of its own: one virtual-domain account (the login
// name is user@zupo.test) whose maildrop is a Maildir in a temporary
// directory, messages stored with LF line ends as a Unix MTA delivers them
// (pop3d serves them with CR LF).
#pragma once

#include <filesystem>
#include <string>

#include "pop3_server_fixture.h"
#include "server_process.h"
#include "support/temp_directory.h"

class MailutilsFixture : public Pop3ServerFixture {
 public:
  MailutilsFixture(const std::string& user, const std::string& password);
  ~MailutilsFixture() override;
  MailutilsFixture(const MailutilsFixture&) = delete;
  MailutilsFixture& operator=(const MailutilsFixture&) = delete;

  std::uint16_t Port() const override { return port_; }
  const std::string& User() const override { return login_; }
  const std::string& Password() const override { return password_; }

  void AddMessage(const std::string& bytes) override;
  void RemoveAll() override;

  std::string Log() const override;

 private:
  void WriteFiles(const std::string& user);
  std::filesystem::path Maildir() const { return directory_ / "home/INBOX"; }

  std::string login_;
  std::string password_;
  TempDirectory temp_{"pop3d"};
  std::filesystem::path directory_ = temp_.path();
  std::uint16_t port_ = 0;
  int added_ = 0;
  ServerProcess daemon_;
};
