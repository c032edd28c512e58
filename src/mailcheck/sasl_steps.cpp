// The SASL login ([Network] Auth other than USER, RFC 5034): CAPA before the
// login says which mechanisms the server takes, then AUTH with the initial
// response. The secret never reaches the trace log.
//
//   PM_RECV_SASL_CAPA  mechanism listed          -> PM_SEND_AUTH
//                      not listed, or refused    -> CHECKERR_PASS, the server's
//                                                   mechanisms on the second line; QUIT
//   PM_SEND_AUTH       "AUTH MECH response", or "AUTH MECH" when that line
//                      would pass 255 octets     -> PM_RECV_AUTH
//   PM_RECV_AUTH       "+OK"                     -> as after PASS
//                      "+" with a response due   -> the response; PM_RECV_AUTH
//                      "+ challenge"             -> its status kept and logged;
//                                                   "AQ=="; PM_RECV_AUTH
//                      "-ERR"                    -> CHECKERR_PASS, the status on
//                                                   the second line; QUIT
//                      anything else, or a receive that failed
//                                                -> CHECKERR_PASS, QUIT
#include <cstdio>
#include <string>
#include <string_view>

#include "mailcheck/capabilities.h"
#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/command_send.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/transfer.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

constexpr BlockLimit kCapabilitiesLimit{64 * 1024, true};

AuthMechanism Mechanism() { return ParseAuthSetting(Settings.Auth).value_or(AuthMechanism::User); }

// The log's stand-in for a secret, as for the password: "<ヒ・ミ・ツ> (^^;)".
std::string Masked(const std::string& before) {
  return before + std::string(std::string_view(texts::kMaskedPassLine).substr(5));
}

std::string WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return std::string(line);
}

// The second line names what the server does take.
void FailNotOffered(HWND window, MailCheck* check, const Capabilities& offered) {
  char message[256];
  std::snprintf(message, sizeof message, texts::kAuthNotOffered, MechanismName(Mechanism()));
  std::string mechanisms = "SASL:";
  for (const std::string& mechanism : offered.sasl) mechanisms += " " + mechanism;
  if (offered.sasl.empty()) mechanisms += " -";
  FailCheckWithDetail(window, check, CHECKERR_PASS, message, mechanisms);
}

}  // namespace

void ReceiveSaslCapaStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  std::string block;
  const ListingOutcome outcome = ReceiveListing(ConnectionOf(*check), kCapabilitiesLimit, &block);
  if (outcome == ListingOutcome::NotYet) {
    ContinueWhenReady(window, step, check);
    return;
  }
  if (outcome == ListingOutcome::Failed) {
    FailReceive(check, step.error, step.name);
    GoOn(window, step.onFailure, check);
    return;
  }
  const Capabilities offered =
      outcome == ListingOutcome::Received ? ParseCapabilities(block).value_or(Capabilities{}) : Capabilities{};
  if (offered.loginDelay) check->loginDelay = offered.loginDelay;
  if (!OffersMechanism(offered, MechanismName(Mechanism()))) {
    FailNotOffered(window, check, offered);
    GoOn(window, step.onFailure, check);
    return;
  }
  GoOn(window, step.next, check);
}

void SendAuthStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  const SaslLogin login{check->user, check->password, check->host, Settings.Port};
  AuthCommands commands = MakeAuthCommands(Mechanism(), login);
  const std::string name = std::string("AUTH ") + MechanismName(Mechanism());
  const bool carriesResponse = commands.pendingResponse.empty();
  check->sasl.pendingResponse = std::move(commands.pendingResponse);
  const std::string shown = carriesResponse ? Masked(name + " ") : commands.command;
  SendCommand(window, check, std::move(commands.command), shown, step.next);
}

void ReceiveAuthStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  char reply[kReplyLimit + 1];
  const int n = ReceiveLine(ConnectionOf(*check), reply, kReplyLimit);
  if (n == kReplyNotYet) {
    ContinueWhenReady(window, step, check);
    return;
  }
  const std::string_view text(reply);
  SaslExchange& sasl = check->sasl;
  if (n < 0) {
    FailReceive(check, step.error, step.name);
  } else if (text.starts_with("+OK")) {
    GoOn(window, step.onPositive(window, reply, check), check);
    return;
  } else if (text.starts_with("+") && !sasl.pendingResponse.empty()) {
    SendCommand(window, check, std::move(sasl.pendingResponse), Masked(""), step.message);
    sasl.pendingResponse.clear();
    return;
  } else if (text.starts_with("+") && !sasl.aborted) {
    sasl.errorStatus = ChallengeStatus(text);
    check->log.Write(("AUTH ERROR STATUS: " + sasl.errorStatus + "\n\n").c_str());
    sasl.aborted = true;
    SendCommand(window, check, kAbortResponse, kAbortResponse, step.message);
    return;
  } else if (text.starts_with("-ERR") && !sasl.errorStatus.empty()) {
    FailCheckWithDetail(window, check, step.error, WithoutLineEnd(text), sasl.errorStatus);
  } else if (text.starts_with("-ERR")) {
    FailCheck(window, check, step.error, reply);
  } else {
    FailCheck(window, check, step.error, texts::kBadServerReply);
  }
  GoOn(window, step.onFailure, check);
}
