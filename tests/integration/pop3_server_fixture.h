// A real POP3 server for integration tests, started privately on a free
// port of 127.0.0.1 with its own configuration, accounts and mailbox in a
// temporary directory; stopped and removed with the object. Two independent
// implementations back the suite: dovecot and GNU mailutils' pop3d.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Pop3ServerFixture {
 public:
  virtual ~Pop3ServerFixture() = default;

  virtual std::uint16_t Port() const = 0;
  // The login name to send, as the server knows the account.
  virtual const std::string& User() const = 0;
  virtual const std::string& Password() const = 0;

  // Delivers one message (whole RFC 822 bytes with CR LF line ends) into the
  // mailbox; messages are numbered in the order they were added.
  virtual void AddMessage(const std::string& bytes) = 0;
  virtual void RemoveAll() = 0;

  virtual std::string Log() const = 0;
};

enum class Pop3Server { Dovecot, Mailutils };

// The server with one account of this name and password (the mailutils
// account's login name gets its virtual domain). Throws std::runtime_error
// when the server is missing or does not come up.
std::unique_ptr<Pop3ServerFixture> StartPop3Server(Pop3Server server, const std::string& user,
                                                   const std::string& password);
std::string Pop3ServerName(Pop3Server server);  // "Dovecot", "Mailutils"
