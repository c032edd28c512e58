// TLS on an open socket (POP3 over TLS, and STLS once the server agreed):
// StartTls upgrades the socket's stream, and once its handshake is done send
// and recv on that socket carry the decrypted bytes, within the same
// time-outs.
#pragma once

#include <memory>
#include <string>

#include "platform/core/net/winsock.h"

struct TlsVerifyResult {
  bool established = false;  // the handshake succeeded
  // The certificate chains to the system's trust store (SSL_CERT_FILE and
  // SSL_CERT_DIR apply) and names the host.
  bool trusted = false;
  std::string reason;       // why not established or not trusted, in OpenSSL's words
  std::string fingerprint;  // SHA-256 of the server certificate, "AB:CD:..."; empty without one
};

// Wraps the socket's stream in a TLS 1.2 or newer session with the host as
// server name (SNI, unless it is an IP address) and as the name the
// certificate must carry. The handshake then runs in
// HandshakeWithoutWaiting; it always completes for an untrusted certificate,
// so that the caller can judge it, and nothing is sent over the session
// before the caller does. The result is filled in when the handshake ends;
// null when the socket is not open.
std::shared_ptr<const TlsVerifyResult> StartTls(SOCKET s, const char* host);
