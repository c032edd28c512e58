// The protected connection of a check: which Security the settings ask for,
// and TLS on the check's socket with the certificate judged.
#pragma once

#include "platform/core/types.h"

struct MailCheck;

// Settings.Security says STLS after the greeting; or TLS from the start,
// which any value but plain and STLS means.
bool StlsAfterGreeting();
bool TlsFromTheStart();

// Starts TLS on the check's socket. A certificate that does not verify and
// is not the trusted CertFingerprint is put to the user (never in a poll);
// Yes stores its fingerprint as the trusted one. False with CHECKERR_CONNECT
// when the handshake fails or the certificate is refused: the caller then
// ends the check without sending anything more.
bool SecureConnection(HWND window, MailCheck* check);
