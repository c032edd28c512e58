/*
 * Makes a throwaway CA and a server certificate signed by it by running the openssl command, and
 * points OpenSSL's default trust at a chosen CA file through the environment. The constructor
 * writes the files in steps that build on each other: CA, request, extensions, signature. A
 * failing command throws, so a test never goes on with half a set. The environment belongs to the
 * whole process, so nested TrustOnly objects must end in reverse order.
 */
#include "tls_test_certificates.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The server may run as another user (dovecot drops to its own).
void LetServersRead(const fs::path& directory) {
  fs::permissions(directory, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs an openssl command line; its output, or an exception when it fails.
std::string Openssl(const std::string& arguments) {
  // Error output is merged in so that the exception can show why openssl failed.
  const std::string command = "openssl " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run openssl");
  std::string output;
  char chunk[256];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
  if (::pclose(pipe) != 0) throw std::runtime_error("openssl " + arguments + " failed:\n" + output);
  return output;
}

// The flag keeps an unset variable apart from one set to an empty string, which value alone could
// not do.
void Remember(const char* name, bool& set, std::string& value) {
  const char* current = std::getenv(name);
  set = current != nullptr;
  if (current) value = current;
}

void Restore(const char* name, bool set, const std::string& value) {
  if (set) ::setenv(name, value.c_str(), 1);
  else ::unsetenv(name);
}

}  // namespace

TestCertificates::TestCertificates(const std::string& subjectAltName) {
  LetServersRead(directory_.path());
  const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
  Openssl("req -x509 " + key + " -keyout " + Quoted(directory_ / "ca.key") + " -out " + Quoted(CaFile()) +
          " -days 2 -subj '/CN=ZUPO Test CA' -addext basicConstraints=critical,CA:TRUE" +
          " -addext keyUsage=critical,keyCertSign,cRLSign");
  Openssl("req " + key + " -keyout " + Quoted(KeyFile()) + " -out " + Quoted(directory_ / "server.csr") +
          " -subj '/CN=ZUPO Test Server'");
  // The names go in through a file at signing, because the request made above does not contain
  // them.
  std::ofstream(directory_ / "server.ext") << "subjectAltName=" << subjectAltName << "\n"
                                           << "extendedKeyUsage=serverAuth\n";
  Openssl("x509 -req -in " + Quoted(directory_ / "server.csr") + " -CA " + Quoted(CaFile()) + " -CAkey " +
          Quoted(directory_ / "ca.key") + " -CAcreateserial -days 2 -extfile " +
          Quoted(directory_ / "server.ext") + " -out " + Quoted(CertificateFile()));
  // Opened to other users because the server may read the key after giving up its own rights.
  fs::permissions(KeyFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::others_read);
}

std::string TestCertificates::Fingerprint() const {
  // "sha256 Fingerprint=AB:CD:...\n"
  std::string line = Openssl("x509 -noout -fingerprint -sha256 -in " + Quoted(CertificateFile()));
  // Keeps what follows the equals sign: "sha256 Fingerprint=AB:CD" gives "AB:CD".
  line = line.substr(line.find('=') + 1);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

TrustOnly::TrustOnly(const fs::path& caFile) {
  // Both values must be saved before they are overwritten below.
  Remember("SSL_CERT_FILE", file_.set, file_.value);
  Remember("SSL_CERT_DIR", dir_.set, dir_.value);
  ::setenv("SSL_CERT_FILE", caFile.c_str(), 1);
  ::setenv("SSL_CERT_DIR", emptyDirectory_.path().c_str(), 1);
}

TrustOnly::~TrustOnly() {
  Restore("SSL_CERT_FILE", file_.set, file_.value);
  Restore("SSL_CERT_DIR", dir_.set, dir_.value);
}
