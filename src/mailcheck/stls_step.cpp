// "+OK" to STLS: TLS on the same connection. A handshake that fails or a
// certificate refused ends the check at once: nothing more is sent over it.
#include "mailcheck/check_steps.h"
#include "mailcheck/tls_session.h"

UINT AfterStls(HWND window, const char*, MailCheck* check) {
  return SecureConnection(window, check) ? FirstLoginStep() : kCloseCheck;
}
