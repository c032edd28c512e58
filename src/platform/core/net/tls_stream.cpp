/*
 * Runs a TLS client session whose encrypted bytes travel over the inner stream. The first
 * HandshakeNow, Send or Receive creates the OpenSSL session and starts the handshake; data moves
 * only once the phase is Established, and Failed is final. The transport calls back into this
 * object while OpenSSL works, so deadline_ and withoutWaiting_ must be set beforehand: they decide
 * whether and how long the inner stream waits. After a failure the error is read first and
 * OpenSSL's queue emptied next, so that it is not blamed on a later call.
 */
#include "platform/core/net/internal/tls_stream.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <climits>

#include "platform/core/net/internal/tls_certificate.h"
#include "platform/core/net/internal/tls_client_context.h"
#include "platform/core/net/internal/tls_transport.h"

namespace {

// The first error OpenSSL queued, else the fallback; the queue is emptied.
std::string ErrorText(const char* fallback) {
  const unsigned long error = ERR_peek_error();
  // OpenSSL has no text for some codes, and the fallback covers those too.
  const char* reason = error ? ERR_reason_error_string(error) : nullptr;
  ERR_clear_error();
  return reason ? reason : fallback;
}

constexpr char kHandshakeTimedOut[] = "the server did not complete the TLS handshake within the time-out";

bool WouldWait(int error) { return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE; }

int ClampToInt(std::size_t count) { return count > std::size_t(INT_MAX) ? INT_MAX : int(count); }

}  // namespace

TlsStream::TlsStream(std::unique_ptr<SocketStream> inner, std::string host)
    : inner_(std::move(inner)), host_(std::move(host)) {}

TlsStream::~TlsStream() {
  if (!ssl_) return;
  if (phase_ == Phase::Established) {
    // close_notify if the connection takes it at once; nothing waits for it.
    deadline_ = std::chrono::steady_clock::now();
    SSL_shutdown(ssl_);
  }
  // This frees the transport as well, while inner_, which it reaches through this object, still
  // exists.
  SSL_free(ssl_);
  ERR_clear_error();
}

bool TlsStream::Connect(const Ipv4Address&, std::uint16_t, SocketDeadline) { return false; }

long TlsStream::Send(const char* bytes, std::size_t count, SocketDeadline deadline) {
  if (!Ready(deadline)) return -1;
  if (count == 0) return 0;
  std::size_t sent = 0;
  while (sent < count) {
    const int n = SSL_write(ssl_, bytes + sent, ClampToInt(count - sent));
    // Bytes written in earlier rounds are not reported: the caller learns only that the whole send
    // failed.
    if (n <= 0) {
      ERR_clear_error();
      return -1;
    }
    sent += std::size_t(n);
  }
  return long(sent);
}

long TlsStream::Receive(char* buffer, std::size_t size, SocketDeadline deadline) {
  if (!Ready(deadline)) return -1;
  if (size == 0) return 0;
  const int n = SSL_read(ssl_, buffer, ClampToInt(size));
  if (n > 0) return n;
  // SSL_get_error looks at the error queue, so it has to come before the clearing.
  const bool closed = SSL_get_error(ssl_, n) == SSL_ERROR_ZERO_RETURN;
  ERR_clear_error();
  return closed ? 0 : -1;
}

long TlsStream::ReceiveNow(char* buffer, std::size_t size) {
  if (phase_ != Phase::Established) return -1;
  if (size == 0) return 0;
  withoutWaiting_ = true;
  const int n = SSL_read(ssl_, buffer, ClampToInt(size));
  withoutWaiting_ = false;
  return n > 0 ? n : Unfinished(n);
}

// A write cut short by want-write is taken up again with the same bytes, as
// OpenSSL asks.
long TlsStream::SendNow(const char* bytes, std::size_t count) {
  if (phase_ != Phase::Established) return -1;
  if (count == 0) return 0;
  withoutWaiting_ = true;
  const int n = SSL_write(ssl_, bytes, ClampToInt(count));
  withoutWaiting_ = false;
  if (n > 0) return n;
  const long unfinished = Unfinished(n);
  // Unfinished gives 0 for an ended session, which for a write would look like a count, so it
  // becomes an error.
  return unfinished == 0 ? -1 : unfinished;
}

long TlsStream::HandshakeNow(SocketDeadline deadline) {
  if (phase_ == Phase::Pending) {
    deadline_ = deadline;
    withoutWaiting_ = true;
    Handshake();
    withoutWaiting_ = false;
    // The clock is asked after the attempt: a handshake that completes in this very call counts
    // even if it is late.
    if (phase_ == Phase::Pending && std::chrono::steady_clock::now() >= deadline) {
      phase_ = Phase::Failed;
      verification_->reason = kHandshakeTimedOut;
    }
  }
  if (phase_ == Phase::Pending) return kNotYet;
  return phase_ == Phase::Established ? 1 : -1;
}

long TlsStream::Unfinished(int result) {
  const int error = SSL_get_error(ssl_, result);
  ERR_clear_error();
  wantsWrite_ = error == SSL_ERROR_WANT_WRITE;
  if (WouldWait(error)) return kNotYet;
  return error == SSL_ERROR_ZERO_RETURN ? 0 : -1;
}

bool TlsStream::Ready(SocketDeadline deadline) {
  deadline_ = deadline;
  if (phase_ == Phase::Pending) Handshake();
  return phase_ == Phase::Established;
}

bool TlsStream::SetUp() {
  ERR_clear_error();
  SSL_CTX* context = NewClientContext();
  ssl_ = context ? SSL_new(context) : nullptr;
  SSL_CTX_free(context);  // the session keeps its own reference
  BIO* bio = ssl_ ? NewStreamBio(this) : nullptr;
  if (!bio) {
    verification_->reason = ErrorText("TLS is not available");
    return false;
  }
  // The session now owns the BIO; passing the same one for both directions hands over a single
  // reference.
  SSL_set_bio(ssl_, bio, bio);
  if (!NamePeer(ssl_, host_.c_str())) {
    verification_->reason = ErrorText("the host name cannot be used for TLS");
    return false;
  }
  return true;
}

// Without waiting, a handshake that must wait for the peer stays pending.
void TlsStream::Handshake() {
  if (!ssl_ && !SetUp()) {
    phase_ = Phase::Failed;
    return;
  }
  // On a later call SSL_connect goes on where it stopped, since ssl_ is kept and SetUp is not run
  // again.
  const int result = SSL_connect(ssl_);
  if (result != 1) {
    const int error = SSL_get_error(ssl_, result);
    if (withoutWaiting_ && WouldWait(error)) {
      wantsWrite_ = error == SSL_ERROR_WANT_WRITE;
      ERR_clear_error();
      return;
    }
    phase_ = Phase::Failed;
    // The inner stream fails at the deadline as it does at the end of the
    // connection; the clock tells the two apart.
    const bool late = std::chrono::steady_clock::now() >= deadline_;
    // ErrorText runs even when its text is replaced below, because it also empties the queue.
    verification_->reason = ErrorText("the connection ended during the TLS handshake");
    if (late) verification_->reason = kHandshakeTimedOut;
    return;
  }
  phase_ = Phase::Established;
  verification_->established = true;
  JudgeCertificate(ssl_, verification_.get());
}
