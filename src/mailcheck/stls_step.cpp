// "+OK" to STLS: TLS on the same connection (PM_TLS_HANDSHAKE).
#include "mailcheck/check_steps.h"
#include "mailcheck/tls_session.h"

UINT AfterStls(HWND, const char*, MailCheck* check) {
  BeginSecureConnection(check);
  return PM_TLS_HANDSHAKE;
}
