// Judging the certificate of an established session.
#pragma once

#include <string>

#include <openssl/ssl.h>

#include "platform/core/net/tls.h"

// The SHA-256 digest of the certificate's DER form as uppercase hex pairs
// joined by ':', as `openssl x509 -fingerprint -sha256` prints it.
std::string CertificateFingerprint(X509* certificate);

// Fills fingerprint, trusted and, when not trusted, reason.
void JudgeCertificate(SSL* ssl, TlsVerifyResult* result);
