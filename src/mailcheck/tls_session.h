// The protected connection of a check: which Security the settings ask for,
// and TLS on the check's socket with the certificate judged.
#pragma once

#include "platform/core/types.h"

struct MailCheck;

// Settings.Security says STLS after the greeting; or TLS from the start,
// which any value but plain and STLS means.
bool StlsAfterGreeting();
bool TlsFromTheStart();

// Starts TLS on the check's socket; its handshake runs in PM_TLS_HANDSHAKE
// (TlsHandshakeStep), within a whole Timeout. A certificate that does not
// verify and is not the trusted CertFingerprint is then put to the user
// (never in a poll); Yes stores its fingerprint as the trusted one. A
// handshake that fails or a certificate refused ends the check with
// CHECKERR_CONNECT without sending anything more.
void BeginSecureConnection(MailCheck* check);
