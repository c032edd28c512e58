// Trace of the upgrade:
//   "START TLS\n\n"                      before the handshake
//   "ERR: TLS HANDSHAKE\n"               the handshake failed
//   "ERR: CERTIFICATE NOT TRUSTED\n"     the certificate was refused
#include "mailcheck/tls_session.h"

#include <string>

#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/connection_advice.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/trace_log.h"
#include "platform/core/window/messagebox.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/net/tls.h"
#include "resources/texts.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

namespace {

bool IsTrustedFingerprint(const std::string& fingerprint) {
  return !fingerprint.empty() && lstrcmpi(fingerprint.c_str(), CertFingerprint) == 0;
}

std::string WithReason(const char* message, const std::string& reason) {
  return std::string(message) + "\n" + texts::kReasonLabel + reason;
}

// Asks whether to trust the certificate anyway; a poll never asks.
bool UserTrusts(HWND window, const MailCheck& check, const TlsVerifyResult& result) {
  if (check.trigger == TRIGGER_POLL) return false;
  const std::string question = WithReason(texts::kCertificateNotVerified, result.reason) + "\nSHA-256: " +
                               result.fingerprint + "\n\n" + texts::kTrustCertificateQuestion;
  if (MessageBox(window, question.c_str(), texts::kCheckCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  StoreCertFingerprint(result.fingerprint.c_str());
  return true;
}

}  // namespace

bool StlsAfterGreeting() { return Settings.Security == SECURITY_STLS; }

bool TlsFromTheStart() { return Settings.Security != SECURITY_NONE && Settings.Security != SECURITY_STLS; }

void BeginSecureConnection(MailCheck* check) {
  check->log.Write("START TLS\n\n");
  // Bytes that came after the STLS reply were not sent under TLS: dropped,
  // never read as a reply of the session.
  check->reader.Clear();
  check->tls = StartTls(check->serverSocket, check->host.c_str());
  RestartReplyTimeout(check->serverSocket);
}

// From the start, the greeting comes next; after STLS, the login.
void TlsHandshakeStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  const int handshake = HandshakeWithoutWaiting(check->serverSocket);
  if (handshake == SOCKET_NOT_YET) {
    ContinueWhenReady(window, step, check);
    return;
  }
  TlsVerifyResult result;
  if (check->tls) result = *check->tls;
  else result.reason = "the socket is not open";
  if (handshake != 0) {
    check->log.Write("ERR: TLS HANDSHAKE\n");
    std::string message = WithReason(texts::kTlsHandshakeFailed, result.reason);
    if (const std::string advice = TlsFromTheStart() ? PlainServerAdvice(*check, result.reason) : std::string();
        !advice.empty()) {
      message += "\n" + advice;
    }
    FailCheck(window, check, CHECKERR_CONNECT, message.c_str());
    GoOn(window, kCloseCheck, check);
    return;
  }
  if (result.trusted || IsTrustedFingerprint(result.fingerprint) || UserTrusts(window, *check, result)) {
    GoOn(window, TlsFromTheStart() ? step.next : FirstLoginStep(), check);
    return;
  }
  check->log.Write("ERR: CERTIFICATE NOT TRUSTED\n");
  check->refusedFingerprint = result.fingerprint;
  RecordFailure(check, CHECKERR_CONNECT, WithReason(texts::kCertificateNotVerified, result.reason));
  GoOn(window, kCloseCheck, check);
}
