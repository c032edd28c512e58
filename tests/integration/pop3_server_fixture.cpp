/*
 * Picks the fixture class for the requested server and returns it behind the common interface; a
 * value other than Mailutils means Dovecot, for the start and for the name.
 */
#include "pop3_server_fixture.h"

#include "dovecot_fixture.h"
#include "mailutils_fixture.h"

std::unique_ptr<Pop3ServerFixture> StartPop3Server(Pop3Server server, const std::string& user,
                                                   const std::string& password) {
  if (server == Pop3Server::Mailutils) return std::make_unique<MailutilsFixture>(user, password);
  DovecotOptions options;
  options.user = user;
  options.password = password;
  return std::make_unique<DovecotFixture>(options);
}

std::string Pop3ServerName(Pop3Server server) {
  return server == Pop3Server::Mailutils ? "Mailutils" : "Dovecot";
}
