#include "mailcheck/fast_check.h"

#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/message_results.h"
#include "settings/settings_record.h"

std::optional<HeaderCache> LastCheckHeaders;

CacheOwner CheckOwner(const MailCheck& check) {
  return CacheOwner{check.host, Settings.Port, check.user, Settings.SpoolCode};
}

void PlanTops(MailCheck* check) {
  FastCheckState& fast = check->fast;
  const HeaderCache* known = nullptr;
  if (!fast.uids.empty()) {
    fast.results.emplace(CheckOwner(*check));
    if (LastCheckHeaders && LastCheckHeaders->Owner() == fast.results->Owner()) known = &*LastCheckHeaders;
  }
  for (int index = 0; index < MessageCount; ++index) {
    std::optional<HeaderResult> result;
    if (known) result = known->Find(fast.uids[std::size_t(index)]);
    if (!result) {
      fast.toFetch.push_back(index);
      continue;
    }
    fast.results->Add(fast.uids[std::size_t(index)], *result);
    StoreHeaderResult(check, index, *result);
    check->topIndex += 1;
  }
}

std::string NextTopCommands(MailCheck* check) {
  FastCheckState& fast = check->fast;
  std::size_t room = fast.capabilities.pipelining ? kTopsInFlight - (fast.sent - fast.read) : 1;
  std::string commands;
  for (; room > 0 && fast.sent < fast.toFetch.size(); --room, ++fast.sent) {
    commands += "TOP " + std::to_string(fast.toFetch[fast.sent] + 1) + " 0\r\n";
  }
  return commands;
}

int NextTopReplyIndex(const MailCheck& check) { return check.fast.toFetch[check.fast.read]; }

UINT AfterTopReply(MailCheck* check) {
  FastCheckState& fast = check->fast;
  fast.read += 1;
  if (fast.read == fast.toFetch.size()) return PM_SEND_QUIT;
  if (fast.sent < fast.toFetch.size() && fast.sent - fast.read <= kRefillAt) return PM_SEND_TOP;
  return fast.sent > fast.read ? PM_RECV_TOP : PM_SEND_TOP;
}

void KeepHeaderResults(MailCheck* check) {
  if (!check->fast.results) return;
  check->fast.results->Seal();
  LastCheckHeaders = std::move(check->fast.results);
  check->fast.results.reset();
}
