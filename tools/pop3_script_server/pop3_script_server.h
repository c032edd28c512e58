// A POP3 server for tests on 127.0.0.1 (an ephemeral port, its own thread)
// that plays one scripted session per connection, in order, and records every
// line it receives.
//
// A session is used up once the client has sent at least one byte on its
// connection or the script has ended the connection; a connection that the
// client closes without a word (the probe connect of a mail check) leaves the
// session for the next one. Lines that do
// not match their step are failures, and the server closes that connection.
// Lines beyond the end of a session's script are failures too; the server
// then stays silent until the client closes. After the last session every
// further connection gets an empty script.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pop3_script_server/pop3_script.h"

class Pop3ScriptServer {
 public:
  explicit Pop3ScriptServer(std::vector<Pop3Session> sessions);
  explicit Pop3ScriptServer(Pop3Session session);
  ~Pop3ScriptServer();  // stops serving, closing any open connection
  Pop3ScriptServer(const Pop3ScriptServer&) = delete;
  Pop3ScriptServer& operator=(const Pop3ScriptServer&) = delete;

  std::uint16_t Port() const;

  // These first wait (at most two seconds) until the server has finished
  // every connection the client opened, so a test asks them once its client
  // has closed. Lines keep their line ends; a last line without one is
  // recorded as it came.
  std::vector<std::string> Lines();
  std::vector<std::string> Failures();
  int SessionsPlayed();

 private:
  struct Shared;
  std::unique_ptr<Shared> shared_;
};
