/*
 * Copies what OpenSSL knows of the peer's certificate, its digest and the verification verdict,
 * into a plain result.
 */
#include "platform/core/net/internal/tls_certificate.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

std::string CertificateFingerprint(X509* certificate) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (X509_digest(certificate, EVP_sha256(), digest, &length) != 1) return {};
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    if (i) text += ':';
    // High half first: a byte of 0x3A becomes "3A".
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xF];
  }
  return text;
}

void JudgeCertificate(SSL* ssl, TlsVerifyResult* result) {
  X509* certificate = SSL_get1_peer_certificate(ssl);
  // This comes before the verdict because OpenSSL reports X509_V_OK also when the peer sent no
  // certificate.
  if (!certificate) {
    result->trusted = false;
    result->reason = "no certificate";
    return;
  }
  result->fingerprint = CertificateFingerprint(certificate);
  X509_free(certificate);
  const long verdict = SSL_get_verify_result(ssl);
  result->trusted = verdict == X509_V_OK;
  if (!result->trusted) result->reason = X509_verify_cert_error_string(verdict);
}
