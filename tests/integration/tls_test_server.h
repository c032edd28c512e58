// A TLS server for one connection on 127.0.0.1, run on a thread of its own,
// to drive the client side of TLS through its cases.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

enum class TlsServerBehaviour {
  Echo,            // handshake, then send back what arrives until the end
  SilentSession,   // handshake, then say nothing until the client leaves
  CloseNotify,     // handshake, then close with close_notify
  CloseAbruptly,   // handshake, then close the connection without it
  NoHandshake,     // accept the connection and never answer
};

struct TlsServerOptions {
  std::filesystem::path certificateFile;
  std::filesystem::path keyFile;
  TlsServerBehaviour behaviour = TlsServerBehaviour::Echo;
  int maxVersion = 0;  // e.g. TLS1_1_VERSION; 0 for the newest
  // When set, the POP3 preamble of STLS in plain first: "+OK ready\r\n",
  // one line read, then these bytes, then the handshake.
  std::string stlsReply;
};

class TlsTestServer {
 public:
  explicit TlsTestServer(TlsServerOptions options);
  ~TlsTestServer();  // waits for the connection to end
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  std::uint16_t Port() const { return port_; }
  // The server name the client sent (SNI), empty for none; valid once the
  // connection has ended (after Wait).
  const std::string& ServerName() const { return serverName_; }
  void Wait();

 private:
  void Serve();

  TlsServerOptions options_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::string serverName_;
  std::thread thread_;
};
