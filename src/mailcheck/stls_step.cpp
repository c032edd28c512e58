// PM_RECV_STLS: the reply to STLS, then TLS on the same connection.
//
//   "+OK", session secured              -> PM_SEND_USER
//   failed receive, any other reply     -> CHECKERR_CONNECT, PM_SEND_QUIT
//   handshake failed, certificate refused -> CHECKERR_CONNECT, CloseAndNotify:
//                                          nothing more is sent over it
#include <string>
#include <string_view>

#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/tls_session.h"
#include "mailcheck/transfer.h"
#include "platform/core/window/messages.h"
#include "resources/texts.h"

void ReceiveStlsStep(HWND window, UINT, WPARAM, MailCheck* check) {
  char reply[kReplyLimit + 1];
  int n = ReceiveLine(check->serverSocket, reply, kReplyLimit);
  UINT next = PM_SEND_QUIT;
  if (n < 0) {
    FailReceive(check, CHECKERR_CONNECT, "STLS");
  } else if (!std::string_view(reply).starts_with("+OK")) {
    FailCheck(window, check, CHECKERR_CONNECT, (std::string(texts::kStlsRefused) + "\n" + reply).c_str());
  } else if (!SecureConnection(window, check)) {
    CloseAndNotify(window, check);
    return;
  } else {
    next = PM_SEND_USER;
  }
  PostMessage(window, next, 0, reinterpret_cast<LPARAM>(check));
}
