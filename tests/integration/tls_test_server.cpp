#include "tls_test_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "support/loopback_listener.h"

namespace {

// Every wait of the server ends after this, so a failed test cannot hang.
constexpr int kWaitLimitMs = 10000;

bool Readable(int fd) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, kWaitLimitMs) > 0;
}

// Reads until the client closes or goes quiet for the wait limit.
void DrainUntilClosed(int fd) {
  char chunk[1024];
  while (Readable(fd) && ::recv(fd, chunk, sizeof chunk, 0) > 0) {
  }
}

using SslContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;
using Ssl = std::unique_ptr<SSL, decltype(&SSL_free)>;

}  // namespace

TlsTestServer::TlsTestServer(TlsServerOptions options) : options_(std::move(options)) {
  // OpenSSL writes to the descriptor with write(): a client that has gone
  // must not end the test program.
  ::signal(SIGPIPE, SIG_IGN);
  listener_ = ListenOnLoopback(1, &port_);
  if (listener_ < 0) throw std::runtime_error("cannot listen on 127.0.0.1");
  thread_ = std::thread([this] { Serve(); });
}

TlsTestServer::~TlsTestServer() {
  Wait();
  ::close(listener_);
}

void TlsTestServer::Wait() {
  if (thread_.joinable()) thread_.join();
}

namespace {

// The POP3 preamble of STLS; false when the client left before it asked
// (the mail check opens a probe connection first).
bool PlainPreamble(int fd, const std::string& stlsReply) {
  constexpr char kGreeting[] = "+OK ready\r\n";
  ::send(fd, kGreeting, sizeof kGreeting - 1, MSG_NOSIGNAL);
  char c = 0;
  while (c != '\n') {
    if (!Readable(fd) || ::recv(fd, &c, 1, 0) != 1) return false;
  }
  ::send(fd, stlsReply.data(), stlsReply.size(), MSG_NOSIGNAL);
  return true;
}

}  // namespace

void TlsTestServer::Serve() {
  int fd = -1;
  for (;;) {
    if (!Readable(listener_)) return;
    fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    if (options_.stlsReply.empty() || PlainPreamble(fd, options_.stlsReply)) break;
    ::close(fd);
  }
  if (options_.behaviour == TlsServerBehaviour::NoHandshake) {
    DrainUntilClosed(fd);
    ::close(fd);
    return;
  }
  SslContext context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  if (options_.maxVersion) {
    SSL_CTX_set_security_level(context.get(), 0);
    SSL_CTX_set_min_proto_version(context.get(), 0);
    SSL_CTX_set_max_proto_version(context.get(), options_.maxVersion);
  }
  SSL_CTX_use_certificate_chain_file(context.get(), options_.certificateFile.c_str());
  SSL_CTX_use_PrivateKey_file(context.get(), options_.keyFile.c_str(), SSL_FILETYPE_PEM);
  Ssl ssl(SSL_new(context.get()), SSL_free);
  SSL_set_fd(ssl.get(), fd);
  const bool established = SSL_accept(ssl.get()) == 1;
  if (const char* name = SSL_get_servername(ssl.get(), TLSEXT_NAMETYPE_host_name)) serverName_ = name;
  if (established) {
    switch (options_.behaviour) {
      case TlsServerBehaviour::Echo: {
        char chunk[1024];
        for (int n; (SSL_pending(ssl.get()) > 0 || Readable(fd)) && (n = SSL_read(ssl.get(), chunk, sizeof chunk)) > 0;) {
          SSL_write(ssl.get(), chunk, n);
        }
        break;
      }
      case TlsServerBehaviour::CloseNotify:
        SSL_shutdown(ssl.get());
        break;
      case TlsServerBehaviour::SilentSession:
        DrainUntilClosed(fd);
        break;
      default:
        break;
    }
  } else {
    DrainUntilClosed(fd);
  }
  ::close(fd);
}
