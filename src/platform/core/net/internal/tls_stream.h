// A TLS client session over another stream, through OpenSSL.
#pragma once

#include <memory>
#include <string>

#include "platform/core/net/socket_api.h"
#include "platform/core/net/tls.h"

struct ssl_st;

class TlsStream final : public SocketStream {
 public:
  // Takes a connected stream. The handshake runs at the first Send or
  // Receive, within that call's deadline.
  TlsStream(std::unique_ptr<SocketStream> inner, std::string host);
  ~TlsStream() override;
  TlsStream(const TlsStream&) = delete;
  TlsStream& operator=(const TlsStream&) = delete;

  // The stream is connected already.
  bool Connect(const Ipv4Address& address, std::uint16_t port, SocketDeadline deadline) override;
  // A count of 0 only runs the handshake: 0 once established, else -1.
  long Send(const char* bytes, std::size_t count, SocketDeadline deadline) override;
  long Receive(char* buffer, std::size_t size, SocketDeadline deadline) override;
  // Reads without waiting once established (OpenSSL's want-read and
  // want-write give kNotYet); the handshake itself is run by a Send.
  long ReceiveNow(char* buffer, std::size_t size) override;
  int Descriptor() const override { return inner_->Descriptor(); }
  bool WaitsToWrite() const override { return wantsWrite_; }

  // What the handshake found; empty before it ran.
  const TlsVerifyResult& Verification() const { return verification_; }

  // For the transport of the session: the inner stream within the deadline
  // of the call in progress; during ReceiveNow a receive does not wait
  // (kNotYet). Writes keep the deadline of the last Send.
  long SendInner(const char* bytes, std::size_t count) { return inner_->Send(bytes, count, deadline_); }
  long ReceiveInner(char* buffer, std::size_t size) {
    return withoutWaiting_ ? inner_->ReceiveNow(buffer, size) : inner_->Receive(buffer, size, deadline_);
  }

 private:
  enum class Phase { Pending, Established, Failed };

  bool Ready(SocketDeadline deadline);
  void Handshake();

  std::unique_ptr<SocketStream> inner_;
  std::string host_;
  ssl_st* ssl_ = nullptr;
  Phase phase_ = Phase::Pending;
  SocketDeadline deadline_{};
  bool withoutWaiting_ = false;
  bool wantsWrite_ = false;
  TlsVerifyResult verification_;
};
