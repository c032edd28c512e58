#include "mailcheck/fast_check.h"

#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/message_results.h"
#include "settings/settings_record.h"

CacheOwner CheckOwner(const MailCheck& check) {
  return CacheOwner{check.host, Settings.Port, check.user, Settings.SpoolCode};
}

namespace {

// Every message known and none gone: the cache stays as it is, and the
// listing has done its part once the known results are stored.
bool Unchanged(const MailCheck& check) {
  const FastCheckState& fast = check.fast;
  return fast.toFetch.empty() && fast.reusing && check.lastCheckHeaders->Size() == std::size_t(check.messageCount);
}

}  // namespace

void PlanTops(MailCheck* check) {
  FastCheckState& fast = check->fast;
  if (!fast.uids.empty()) {
    fast.fetched.emplace(CheckOwner(*check));
    fast.reusing = check->lastCheckHeaders && check->lastCheckHeaders->Owner() == fast.fetched->Owner();
  }
  std::size_t hint = std::size_t(-1);
  for (int index = 0; index < check->messageCount; ++index) {
    std::optional<HeaderResult> result;
    if (fast.reusing) result = check->lastCheckHeaders->Find(fast.uids[std::size_t(index)], hint);
    if (!result) {
      fast.toFetch.push_back(index);
      continue;
    }
    StoreHeaderResult(check, index, std::move(*result));
    check->topIndex += 1;
  }
  if (fast.fetched) fast.fetched->ReserveRecords(fast.toFetch.size());
  if (Unchanged(*check)) ReleaseListing(&fast);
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

namespace {

// What the reader holds after a TOP reply can only be the start of the next
// reply asked for, which begins with its status line.
bool HeldBytesInStep(const MailCheck& check) {
  std::string_view held = check.reader.Held();
  if (held.empty()) return true;
  if (check.fast.sent == check.fast.read) return false;
  for (std::string_view status : {std::string_view("+OK"), std::string_view("-ERR")}) {
    if (status.starts_with(held.substr(0, status.size()))) return true;
  }
  return false;
}

}  // namespace

UINT AfterTopReply(MailCheck* check) {
  FastCheckState& fast = check->fast;
  fast.read += 1;
  if (!HeldBytesInStep(*check)) {
    FailOutOfStep(check);
    return PM_SEND_QUIT;
  }
  if (fast.read == fast.toFetch.size()) return PM_SEND_QUIT;
  if (fast.sent < fast.toFetch.size() && fast.sent - fast.read <= kRefillAt) return PM_SEND_TOP;
  return fast.sent > fast.read ? PM_RECV_TOP : PM_SEND_TOP;
}

void KeepHeaderResults(MailCheck* check) {
  FastCheckState& fast = check->fast;
  if (!fast.fetched) return;
  if (Unchanged(*check)) return;
  fast.fetched->Seal();
  if (fast.fetched->Size() == fast.uids.size()) {
    // Every message was fetched: those results are the whole cache.
    check->lastCheckHeaders = std::move(fast.fetched);
  } else {
    check->lastCheckHeaders = HeaderCache::Gather(fast.fetched->Owner(), fast.uids, *fast.fetched,
                                                  fast.reusing ? &*check->lastCheckHeaders : nullptr);
  }
  fast.fetched.reset();
  fast.resultsChanged = true;
}

void ReleaseListing(FastCheckState* fast) {
  fast->fetched.reset();
  fast->uids = {};
  fast->uidlReply = {};
  fast->toFetch = {};
}
