/*
 * Puts a TLS stream in place of the socket's own and keeps a share of its result, which the later
 * handshake fills in.
 */
#include "platform/core/net/tls.h"

#include <memory>

#include "platform/core/net/internal/tls_stream.h"

std::shared_ptr<const TlsVerifyResult> StartTls(SOCKET s, const char* host) {
  std::shared_ptr<const TlsVerifyResult> result;
  WrapSocketStream(s, [&](std::unique_ptr<SocketStream> inner) {
    auto stream = std::make_unique<TlsStream>(std::move(inner), host ? host : "");
    result = stream->Verification();
    return stream;
  });
  return result;
}
