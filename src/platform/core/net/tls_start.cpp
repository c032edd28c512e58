#include "platform/core/net/tls.h"

#include <memory>

#include "platform/core/net/internal/tls_stream.h"

bool StartTls(SOCKET s, const char* host, TlsVerifyResult* result) {
  TlsStream* session = nullptr;
  const bool wrapped = WrapSocketStream(s, [&](std::unique_ptr<SocketStream> inner) {
    auto stream = std::make_unique<TlsStream>(std::move(inner), host ? host : "");
    session = stream.get();
    return stream;
  });
  // An empty send runs the handshake within the socket's own time-out.
  const bool established = wrapped && send(s, "", 0, 0) == 0;
  if (result) {
    *result = session ? session->Verification() : TlsVerifyResult{};
    if (!wrapped) result->reason = "the socket is not open";
  }
  return established;
}
