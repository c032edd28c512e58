// TLS on an open socket (POP3 over TLS, and STLS once the server agreed):
// StartTls upgrades the socket's stream, and from then on send and recv on
// that socket carry the decrypted bytes, within the same time-outs.
#pragma once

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

// TLS 1.2 or newer with the host as server name (SNI, unless it is an IP
// address) and as the name the certificate must carry. The handshake always
// completes for an untrusted certificate, so that the caller can judge it;
// nothing is sent over the session before the caller does. True when the
// session is established; false leaves a socket on which send and recv fail.
bool StartTls(SOCKET s, const char* host, TlsVerifyResult* result);
