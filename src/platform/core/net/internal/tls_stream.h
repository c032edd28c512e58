// A TLS client session over another stream, through OpenSSL.
#pragma once

#include <memory>
#include <string>

#include "platform/core/net/socket_api.h"
#include "platform/core/net/tls.h"

struct ssl_st;

class TlsStream final : public SocketStream {
 public:
  // Takes a connected stream. The handshake runs in HandshakeNow, or at the
  // first Send or Receive within that call's deadline.
  TlsStream(std::unique_ptr<SocketStream> inner, std::string host);
  ~TlsStream() override;
  TlsStream(const TlsStream&) = delete;
  TlsStream& operator=(const TlsStream&) = delete;

  // The stream is connected already.
  bool Connect(const Ipv4Address& address, std::uint16_t port, SocketDeadline deadline) override;
  // A count of 0 only runs the handshake: 0 once established, else -1.
  long Send(const char* bytes, std::size_t count, SocketDeadline deadline) override;
  long Receive(char* buffer, std::size_t size, SocketDeadline deadline) override;
  // Once established, without waiting (OpenSSL's want-read and want-write
  // give kNotYet); -1 before.
  long ReceiveNow(char* buffer, std::size_t size) override;
  long SendNow(const char* bytes, std::size_t count) override;
  // The handshake without waiting; past the deadline it fails as timed out.
  long HandshakeNow(SocketDeadline deadline) override;
  int Descriptor() const override { return inner_->Descriptor(); }
  bool WaitsToWrite() const override { return wantsWrite_; }

  // What the handshake found, filled in when it ends.
  std::shared_ptr<const TlsVerifyResult> Verification() const { return verification_; }

  // For the transport of the session: the inner stream within the deadline
  // of the call in progress; during the Now calls nothing waits (kNotYet).
  long SendInner(const char* bytes, std::size_t count) {
    return withoutWaiting_ ? inner_->SendNow(bytes, count) : inner_->Send(bytes, count, deadline_);
  }
  long ReceiveInner(char* buffer, std::size_t size) {
    return withoutWaiting_ ? inner_->ReceiveNow(buffer, size) : inner_->Receive(buffer, size, deadline_);
  }

 private:
  enum class Phase { Pending, Established, Failed };

  bool Ready(SocketDeadline deadline);
  bool SetUp();
  void Handshake();
  // What a read, write or handshake call that did not wait and gave
  // `result` (not a success) means: kNotYet for want-read and want-write
  // (wantsWrite_ tells which), 0 at the end of the session, else -1.
  long Unfinished(int result);

  std::unique_ptr<SocketStream> inner_;
  std::string host_;
  ssl_st* ssl_ = nullptr;
  Phase phase_ = Phase::Pending;
  SocketDeadline deadline_{};
  bool withoutWaiting_ = false;
  bool wantsWrite_ = false;
  std::shared_ptr<TlsVerifyResult> verification_ = std::make_shared<TlsVerifyResult>();
};
