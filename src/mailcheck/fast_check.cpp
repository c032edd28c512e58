/*
 * Decides for each message whether its header result comes from lastCheckHeaders or from a TOP,
 * and brings that cache up to date when the check ends well. PlanTops splits the listing into
 * known results and toFetch; NextTopCommands and AfterTopReply then walk toFetch with the counters
 * sent and read. KeepHeaderResults must run before ReleaseListing, because it still needs the ids,
 * which are views into uidlReply. When the last id alone showed the mailbox unchanged,
 * TakeCachedResults fills in the results instead.
 */
#include "mailcheck/fast_check.h"

#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/message_results.h"
#include "settings/settings_record.h"

CacheOwner CheckOwner(const MailCheck& check) {
  return CacheOwner{check.host, Settings.Port, check.user, Settings.SpoolCode};
}

Capabilities CapabilitiesWithoutCapa() {
  return Capabilities{.uidl = true, .pipelining = false, .sasl = {}, .loginDelay = {}};
}

bool AsksCapa(MailCheck* check) {
  // ConnectAgain records the owner when CAPA times out, so the new connection skips CAPA here
  // instead of waiting out the Timeout again.
  if (check->capaUnansweredBy != CheckOwner(*check)) return true;
  check->fast.capabilities = CapabilitiesWithoutCapa();
  return false;
}

bool MayBeUnchanged(const MailCheck& check) {
  const std::optional<HeaderCache>& cache = check.lastCheckHeaders;
  // This check's size must be known first: two unknown sizes would compare equal and pass for a
  // match.
  return cache && check.fast.mailboxSize && cache->MailboxSize() == check.fast.mailboxSize &&
         cache->Size() == std::size_t(check.messageCount) && cache->Owner() == CheckOwner(check);
}

void TakeCachedResults(MailCheck* check) {
  if (!check->fast.unchanged || check->error != CHECKERR_NONE) return;
  for (int index = 0; index < check->messageCount; ++index) {
    StoreHeaderResult(check, index, check->lastCheckHeaders->ResultAt(std::size_t(index)));
  }
  check->topIndex = check->messageCount;
}

namespace {

// The cache holds this check's listing, in its order, and its mailbox size.
bool CacheHoldsTheListing(const MailCheck& check) {
  const HeaderCache& cache = *check.lastCheckHeaders;
  const std::vector<std::string_view>& uids = check.fast.uids;
  if (cache.Size() != uids.size() || cache.MailboxSize() != check.fast.mailboxSize) return false;
  for (std::size_t i = 0; i < uids.size(); ++i) {
    if (cache.IdAt(i) != uids[i]) return false;
  }
  return true;
}

// The listing begins with the cache's messages, in its order, and the
// messages fetched follow them: new mail came, none went.
bool ListingExtendsTheCache(const MailCheck& check) {
  const HeaderCache& cache = *check.lastCheckHeaders;
  const HeaderCache& fetched = *check.fast.fetched;
  const std::vector<std::string_view>& uids = check.fast.uids;
  if (cache.Size() + fetched.Size() != uids.size()) return false;
  for (std::size_t i = 0; i < uids.size(); ++i) {
    const bool known = i < cache.Size();
    if ((known ? cache.IdAt(i) : fetched.IdAt(i - cache.Size())) != uids[i]) return false;
  }
  return true;
}

// Every message known, in the same order, none gone: the cache stays as it
// is, and the listing has done its part once the known results are stored.
bool Unchanged(const MailCheck& check) {
  const FastCheckState& fast = check.fast;
  return fast.toFetch.empty() && fast.reusing && CacheHoldsTheListing(check);
}

}  // namespace

void PlanTops(MailCheck* check) {
  FastCheckState& fast = check->fast;
  if (!fast.uids.empty()) {
    fast.fetched.emplace(CheckOwner(*check));
    fast.reusing = check->lastCheckHeaders && check->lastCheckHeaders->Owner() == fast.fetched->Owner();
  }
  // Find tries record hint + 1 first, and -1 wraps to 0 there, so the search starts at the cache's
  // first record.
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
  // With fetched reset, KeepHeaderResults returns at once and lastCheckHeaders stays as it is.
  if (fast.fetched && Unchanged(*check)) ReleaseListing(&fast);
}

std::string NextTopCommands(MailCheck* check) {
  FastCheckState& fast = check->fast;
  // With 64 sent and 32 read, 32 are in flight and 32 more may go.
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
  // No reply is awaited, so whatever is held was not asked for.
  if (check.fast.sent == check.fast.read) return false;
  for (std::string_view status : {std::string_view("+OK"), std::string_view("-ERR")}) {
    // Only as much as has arrived is compared: "+O" passes as the start of "+OK", "Fr" does not.
    if (status.starts_with(held.substr(0, status.size()))) return true;
  }
  return false;
}

}  // namespace

UINT AfterTopReply(MailCheck* check) {
  FastCheckState& fast = check->fast;
  fast.read += 1;
  // Tested before the end of toFetch, so stray bytes after the last reply fail the check too.
  if (!HeldBytesInStep(*check)) {
    FailOutOfStep(check);
    return PM_SEND_QUIT;
  }
  if (fast.read == fast.toFetch.size()) return PM_SEND_QUIT;
  // With 100 to fetch and pipelining, 64 go out first, 32 more after reply 32 and the last 4 after
  // reply 64. Without pipelining nothing is in flight after a reply, so each one leads to the next
  // send.
  if (fast.sent < fast.toFetch.size() && fast.sent - fast.read <= kRefillAt) return PM_SEND_TOP;
  return fast.sent > fast.read ? PM_RECV_TOP : PM_SEND_TOP;
}

void KeepHeaderResults(MailCheck* check) {
  FastCheckState& fast = check->fast;
  if (!fast.fetched || Unchanged(*check)) return;
  fast.fetched->Seal();
  if (fast.fetched->Size() == fast.uids.size()) {
    // Every message was fetched, in listing order: those results are the whole cache.
    check->lastCheckHeaders = std::move(fast.fetched);
  } else if (fast.reusing && ListingExtendsTheCache(*check)) {
    // A listing with the same ids but another mailbox size also ends here: nothing was fetched, no
    // record is added, and only the size below changes.
    check->lastCheckHeaders->Extend(*fast.fetched);
  } else {
    // Messages have gone or the order differs, so the cache is built anew in listing order, which
    // drops the ids no longer listed.
    check->lastCheckHeaders = HeaderCache::Gather(fast.fetched->Owner(), fast.uids, *fast.fetched,
                                                  fast.reusing ? &*check->lastCheckHeaders : nullptr);
  }
  check->lastCheckHeaders->SetMailboxSize(fast.mailboxSize);
  fast.fetched.reset();
  fast.resultsChanged = true;
}

void ReleaseListing(FastCheckState* fast) {
  fast->fetched.reset();
  fast->uids = {};
  fast->uidlReply = {};
  fast->toFetch = {};
}
