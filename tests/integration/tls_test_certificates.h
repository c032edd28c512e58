// Certificates for TLS tests, made on the fly with the openssl command: a CA
// of their own and a server certificate it signed, in a temporary directory
// that lives as long as the object.
#pragma once

#include <filesystem>
#include <string>

#include "support/temp_directory.h"

class TestCertificates {
 public:
  // subjectAltName in openssl's form, e.g. "DNS:localhost,IP:127.0.0.1".
  explicit TestCertificates(const std::string& subjectAltName = "DNS:localhost,IP:127.0.0.1");
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  std::filesystem::path CaFile() const { return directory_ / "ca.pem"; }
  std::filesystem::path CertificateFile() const { return directory_ / "server.pem"; }
  std::filesystem::path KeyFile() const { return directory_ / "server.key"; }
  // The server certificate's SHA-256 fingerprint as `openssl x509
  // -fingerprint -sha256` prints it.
  std::string Fingerprint() const;

 private:
  TempDirectory directory_{"tls"};
};

// Trusts only the CA file (SSL_CERT_FILE, with SSL_CERT_DIR on an empty
// directory) while it lives; the environment before is restored after.
class TrustOnly {
 public:
  explicit TrustOnly(const std::filesystem::path& caFile);
  ~TrustOnly();
  TrustOnly(const TrustOnly&) = delete;
  TrustOnly& operator=(const TrustOnly&) = delete;

 private:
  struct Saved {
    bool set = false;
    std::string value;
  };
  Saved file_, dir_;
  TempDirectory emptyDirectory_{"trust"};
};
