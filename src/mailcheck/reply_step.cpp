// The single-line reply steps: the reply is judged by "+OK", and the row of
// the step says where the check goes and what a failure records.
#include <algorithm>
#include <string>
#include <string_view>

#include "mailcheck/check_bounds.h"
#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/connection_advice.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/stat_count.h"
#include "mailcheck/tls_session.h"
#include "mailcheck/trace_log.h"
#include "mailcheck/transfer.h"
#include "resources/texts.h"
#include "settings/auth_mechanism.h"
#include "settings/settings_record.h"

namespace {

// Tables are grown as the header steps fill them; a claimed count alone
// reserves no more than this.
constexpr int kReservedSlots = 4096;

// What the user is told of a reply that is not "+OK".
std::string RefusalText(const CheckStep& step, std::string_view reply) {
  if (step.refusal) return std::string(step.refusal) + "\n" + std::string(reply);
  if (reply.starts_with("-ERR")) return std::string(reply);
  return texts::kBadServerReply;
}

}  // namespace

UINT FirstLoginStep() {
  return ParseAuthSetting(Settings.Auth) == AuthMechanism::User ? PM_SEND_USER : PM_SEND_SASL_CAPA;
}

UINT AfterGreeting(HWND, const char*, MailCheck*) {
  return StlsAfterGreeting() ? PM_SEND_STLS : FirstLoginStep();
}

UINT AfterQuit(HWND, const char*, MailCheck* check) {
  if (!check->reader.Held().empty()) FailOutOfStep(check);
  return kCloseCheck;
}

UINT AfterPass(HWND, const char*, MailCheck* check) {
  check->fast.active = Settings.FastCheck != 0;
  return check->fast.active && AsksCapa(check) ? PM_SEND_CAPA : PM_SEND_STAT;
}

UINT TakeMessageCount(HWND window, const char* reply, MailCheck* check) {
  int& count = check->messageCount;
  count = StatMessageCount(reply);
  if (count > kMaxMessages) {
    check->log.Write("ERR: TOO MANY MESSAGES\n");
    count = 0;
    FailCheck(window, check, CHECKERR_TRANSACTION, texts::kBadServerReply);
    return PM_SEND_QUIT;
  }
  AllowTimeForMessages(check, count);
  if (count == 0) return PM_SEND_QUIT;
  std::size_t reserve = std::size_t(std::min(count, kReservedSlots));
  check->currentIds.emplace().reserve(reserve);
  check->pendingEntries.emplace().reserve(reserve);
  check->aliases = AliasNames::FromProfile(ProfilePath);
  if (!check->fast.active) return PM_SEND_TOP;
  check->fast.mailboxSize = StatMailboxSize(reply);
  if (check->fast.capabilities.uidl) return MayBeUnchanged(*check) ? PM_SEND_LAST_UIDL : PM_SEND_UIDL;
  PlanTops(check);
  return PM_SEND_TOP;
}

void ReceiveReplyStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  char reply[kReplyLimit + 1];
  int n = ReceiveLine(ConnectionOf(*check), reply, kReplyLimit);
  if (n == kReplyNotYet) {
    ContinueWhenReady(window, step, check);
    return;
  }
  UINT next = step.onFailure;
  if (n < 0) {
    // The failure's line stays the log's; the user is told what to do.
    const bool first = check->error == CHECKERR_NONE;
    FailReceive(check, step.error, step.name);
    if (first) TellUser(window, *check, AdvisedFailure(step, *check, false, {}));
  } else if (std::string_view(reply).starts_with("+OK")) {
    next = step.onPositive ? step.onPositive(window, reply, check) : step.next;
  } else {
    const std::string advised = AdvisedFailure(step, *check, true, reply);
    FailCheck(window, check, step.error, advised.empty() ? RefusalText(step, reply).c_str() : advised.c_str());
  }
  GoOn(window, next, check);
}
