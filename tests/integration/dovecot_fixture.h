// A private dovecot POP3 server for integration tests: its configuration,
// passwd-file and Maildir++ mailbox in a temporary directory, listening on a
// free port of 127.0.0.1 (or of the listen address asked for), started in the constructor and stopped in the
// destructor. Throws std::runtime_error (with the server's log) when dovecot
// is missing or does not come up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "pop3_server_fixture.h"
#include "server_process.h"
#include "support/temp_directory.h"

struct DovecotOptions {
  std::string user = "tester";
  std::string password = "secret";
  std::string listenAddress = "127.0.0.1";  // or "::1"
  // PEM files; with both the server also offers STLS on Port() and POP3 over
  // TLS on TlsPort().
  std::optional<std::filesystem::path> certificateFile;
  std::optional<std::filesystem::path> keyFile;
  // Login processes kept running and reused (dovecot's high-performance mode)
  // instead of one started for each connection: the benchmarks' server.
  bool reusedLoginProcesses = false;
  // With an RFC 7662 introspection URL the server also takes XOAUTH2 and
  // OAUTHBEARER, asking there whether a token is active.
  std::optional<std::string> oauth2IntrospectionUrl;
};

class DovecotFixture : public Pop3ServerFixture {
 public:
  explicit DovecotFixture(DovecotOptions options = {});
  ~DovecotFixture() override;
  DovecotFixture(const DovecotFixture&) = delete;
  DovecotFixture& operator=(const DovecotFixture&) = delete;

  std::uint16_t Port() const override { return port_; }
  std::uint16_t TlsPort() const { return tlsPort_; }  // 0 without certificate
  const std::string& User() const override { return options_.user; }
  const std::string& Password() const override { return options_.password; }
  const std::filesystem::path& Directory() const { return directory_; }

  void AddMessage(const std::string& bytes) override;
  void RemoveAll() override;

  std::string Log() const override;

 private:
  void Prepare();  // the mailbox, the files, then the server
  void WriteFiles();
  bool Start();  // false when the port was taken meanwhile
  void HandToMailUser(const std::filesystem::path& path) const;

  DovecotOptions options_;
  // Short and fixed under /tmp: dovecot's sockets live in it and their
  // paths must stay short.
  TempDirectory temp_{"dovecot"};
  std::filesystem::path directory_ = temp_.path();
  std::uint16_t port_ = 0;
  std::uint16_t tlsPort_ = 0;
  unsigned mailUid_ = 0;  // owner of the mailbox and its messages
  unsigned mailGid_ = 0;
  std::string internalUser_;
  std::string loginUser_;
  ServerProcess master_;
  int added_ = 0;
};
