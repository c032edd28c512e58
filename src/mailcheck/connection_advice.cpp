#include "mailcheck/connection_advice.h"

#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "platform/core/net/winsock.h"
#include "platform/core/text/byte_strings.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

// A TLS record starts with its content type (20 to 23: cipher change,
// alert, handshake, data) and the major version 3.
bool IsTlsRecord(std::string_view bytes) {
  return bytes.size() >= 2 && bytes[0] >= 20 && bytes[0] <= 23 && bytes[1] == 3;
}

std::string Advice(const char* format, const MailCheck& check, int seconds = 0) {
  char line[2 * kSettingsTextSize];
  wsprintf(line, format, check.host.c_str(), unsigned(Settings.Port), seconds);
  return line;
}

// The failure's first line, then the host, the port and what to do.
std::string TwoLines(const char* first, const std::string& advice) { return std::string(first) + "\n" + advice; }

}  // namespace

void LimitGreetingWait(MailCheck* check) {
  if (Settings.Port == kPop3sPort) LimitReplyTimeout(check->serverSocket, kGreetingSecondsOnTlsPort);
}

std::string AdvisedFailure(const CheckStep& step, const MailCheck& check, bool received, std::string_view reply) {
  const bool timedOut = !received && ReplyTimeoutPassed(check.serverSocket);
  if (step.message == PM_RECV_GREETING) {
    const bool tlsBytes = IsTlsRecord(received ? reply : check.reader.Held());
    if (tlsBytes || (timedOut && Settings.Port == kPop3sPort)) {
      return TwoLines(texts::kConnectFailed, Advice(texts::kAdvicePortExpectsTls, check));
    }
  }
  if (!timedOut) return {};
  return TwoLines(texts::kServerSilent, Advice(texts::kAdviceServerSilent, check, SocketTimeout()));
}

std::string PlainServerAdvice(const MailCheck& check, std::string_view reason) {
  // What OpenSSL says when the first bytes are "+OK" or another text line.
  for (std::string_view plain : {"wrong version number", "unknown protocol", "packet length too long",
                                 "record layer failure", "http request"}) {
    if (reason.find(plain) != std::string_view::npos) return Advice(texts::kAdviceServerSpeaksPlain, check);
  }
  return {};
}
