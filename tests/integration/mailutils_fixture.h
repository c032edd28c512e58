// A private GNU mailutils pop3d for integration tests, in its daemon mode
// with a configuration of its own: one virtual-domain account (the login
// name is user@zupo.test) whose maildrop is a Maildir in a temporary
// directory, messages stored with LF line ends as a Unix MTA delivers them
// (pop3d serves them with CR LF).
#pragma once

#include <string>

#include "maildir_server_fixture.h"

class MailutilsFixture : public MaildirServerFixture {
 public:
  MailutilsFixture(const std::string& user, const std::string& password);

 private:
  void WriteFiles(const std::string& user);
};
