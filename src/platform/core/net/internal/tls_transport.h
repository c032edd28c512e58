// The transport OpenSSL writes and reads a session through: a BIO over the
// TlsStream's inner stream, so that every wait keeps the stream's deadline.
#pragma once

#include <openssl/bio.h>

class TlsStream;

// A new BIO that carries the session's bytes over the stream; null when
// OpenSSL cannot make one. The stream outlives it.
BIO* NewStreamBio(TlsStream* stream);
