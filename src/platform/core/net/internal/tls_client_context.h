// How a client session is set up: protocol versions, trust store, the name
// of the server.
#pragma once

#include <openssl/ssl.h>

// TLS 1.2 or newer, the default trust store (SSL_CERT_FILE and SSL_CERT_DIR
// apply). The chain is verified during the handshake but a failure does not
// end it: the session's verify result tells. Null when OpenSSL fails.
SSL_CTX* NewClientContext();

// The name sent (SNI, not for an IP address) and the name or address the
// certificate must carry. False when OpenSSL refuses it.
bool NamePeer(SSL* ssl, const char* host);
