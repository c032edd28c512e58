#include "platform/core/net/internal/tls_transport.h"

#include "platform/core/net/internal/tls_stream.h"

namespace {

TlsStream* StreamOf(BIO* bio) { return static_cast<TlsStream*>(BIO_get_data(bio)); }

// A failure here is final: the inner stream has waited until its deadline.
// A send that would wait is a retry, which OpenSSL gives as want-write.
int WriteBytes(BIO* bio, const char* bytes, int count) {
  BIO_clear_retry_flags(bio);
  const long n = StreamOf(bio)->SendInner(bytes, std::size_t(count));
  if (n == SocketStream::kNotYet) {
    BIO_set_retry_write(bio);
    return -1;
  }
  return int(n);
}

// OpenSSL asks BIO_CTRL_EOF to tell the end of the connection from an error;
// a receive that would wait is a retry, which OpenSSL gives as want-read.
int ReadBytes(BIO* bio, char* buffer, int size) {
  BIO_clear_retry_flags(bio);
  const long n = StreamOf(bio)->ReceiveInner(buffer, std::size_t(size));
  if (n == SocketStream::kNotYet) {
    BIO_set_retry_read(bio);
    return -1;
  }
  if (n == 0) BIO_set_flags(bio, BIO_FLAGS_IN_EOF);
  return int(n);
}

long Control(BIO* bio, int command, long, void*) {
  switch (command) {
    case BIO_CTRL_FLUSH: return 1;
    case BIO_CTRL_EOF: return BIO_test_flags(bio, BIO_FLAGS_IN_EOF) != 0;
    default: return 0;
  }
}

int Create(BIO* bio) {
  BIO_set_init(bio, 1);
  return 1;
}

const BIO_METHOD* StreamMethod() {
  static BIO_METHOD* const method = [] {
    BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "zupo socket stream");
    if (m) {
      BIO_meth_set_write(m, WriteBytes);
      BIO_meth_set_read(m, ReadBytes);
      BIO_meth_set_ctrl(m, Control);
      BIO_meth_set_create(m, Create);
    }
    return m;
  }();
  return method;
}

}  // namespace

BIO* NewStreamBio(TlsStream* stream) {
  const BIO_METHOD* method = StreamMethod();
  BIO* bio = method ? BIO_new(method) : nullptr;
  if (bio) BIO_set_data(bio, stream);
  return bio;
}
