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

struct DovecotOptions {
  std::string user = "tester";
  std::string password = "secret";
  std::string listenAddress = "127.0.0.1";  // or "::1"
  // PEM files; with both the server also offers STLS on Port() and POP3 over
  // TLS on TlsPort().
  std::optional<std::filesystem::path> certificateFile;
  std::optional<std::filesystem::path> keyFile;
};

class DovecotFixture {
 public:
  explicit DovecotFixture(DovecotOptions options = {});
  ~DovecotFixture();
  DovecotFixture(const DovecotFixture&) = delete;
  DovecotFixture& operator=(const DovecotFixture&) = delete;

  std::uint16_t Port() const { return port_; }
  std::uint16_t TlsPort() const { return tlsPort_; }  // 0 without certificate
  const std::string& User() const { return options_.user; }
  const std::string& Password() const { return options_.password; }
  const std::filesystem::path& Directory() const { return directory_; }

  // Delivers one message (whole RFC 822 bytes) into the mailbox; messages
  // are numbered in the order they were added.
  void AddMessage(const std::string& bytes);
  void RemoveAll();

  std::string Log() const;

 private:
  void Prepare();  // the mailbox, the files, then the server
  void WriteFiles();
  bool Start();  // false when the port was taken meanwhile
  void Stop();
  void HandToMailUser(const std::filesystem::path& path) const;

  DovecotOptions options_;
  std::filesystem::path directory_;
  std::uint16_t port_ = 0;
  std::uint16_t tlsPort_ = 0;
  unsigned mailUid_ = 0;  // owner of the mailbox and its messages
  unsigned mailGid_ = 0;
  std::string internalUser_;
  std::string loginUser_;
  int pid_ = -1;  // the dovecot master
  int added_ = 0;
};
