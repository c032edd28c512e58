// Trace of the upgrade:
//   "START TLS\n\n"                      before the handshake
//   "ERR: TLS HANDSHAKE\n"               the handshake failed
//   "ERR: CERTIFICATE NOT TRUSTED\n"     the certificate was refused
#include "mailcheck/tls_session.h"

#include <string>

#include "mailcheck/check_failure.h"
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

bool SecureConnection(HWND window, MailCheck* check) {
  check->log.Write("START TLS\n\n");
  // Bytes that came after the STLS reply were not sent under TLS: dropped,
  // never read as a reply of the session.
  check->reader.Clear();
  TlsVerifyResult result;
  if (!StartTls(check->serverSocket, check->host.c_str(), &result)) {
    check->log.Write("ERR: TLS HANDSHAKE\n");
    FailCheck(window, check, CHECKERR_CONNECT, WithReason(texts::kTlsHandshakeFailed, result.reason).c_str());
    return false;
  }
  if (result.trusted || IsTrustedFingerprint(result.fingerprint) || UserTrusts(window, *check, result)) return true;
  check->log.Write("ERR: CERTIFICATE NOT TRUSTED\n");
  check->refusedFingerprint = result.fingerprint;
  RecordFailure(check, CHECKERR_CONNECT, WithReason(texts::kCertificateNotVerified, result.reason));
  return false;
}
