// The fast check's listing steps. A refused or untrusted listing falls back
// to the plain steps for what it would have given; a failed receive fails
// the check, as the connection is then out of step.
//
//   PM_RECV_CAPA  listing     -> capabilities; PM_SEND_STAT
//                 refused     -> UIDL still tried once (a server without CAPA
//                                may know it), no pipelining; PM_SEND_STAT
//                 no reply within the Timeout -> a new connection, where the
//                                check goes on without CAPA as if refused
//                                (and so do the server's later checks)
//                 longer than its room -> none; PM_SEND_STAT
//   PM_RECV_LAST_UIDL  the cache's id of the last message -> unchanged,
//                                PM_SEND_QUIT
//                 another id, refused, or no id -> PM_SEND_UIDL
//   PM_RECV_UIDL  listing     -> ids; known messages take their results;
//                                PM_SEND_TOP, or PM_SEND_QUIT when all known
//                 refused, or a listing that does not match STAT -> no ids,
//                                every message gets a TOP
//   any           receive failed -> CHECKERR_TRANSACTION, PM_SEND_QUIT
#include <memory>

#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/transfer.h"
#include "mailcheck/uidl_listing.h"

namespace {

// A longer CAPA reply is cut there and skipped to its final line, so the
// connection stays in step; cut, it lacks that line and lists nothing.
constexpr BlockLimit kCapabilitiesLimit{64 * 1024, true};

// Room for the status line and one line per message STAT announced: a number
// of up to seven digits, a blank, the longest id and CR LF.
std::size_t UidlListingLimit(int messages) {
  constexpr std::size_t kLongestLine = 7 + 1 + kLongestUniqueId + 2;
  return kReplyLimit + std::size_t(messages) * kLongestLine + 3;
}

// A reply that came after the Timeout would be read as the next command's:
// the connection is given up, without QUIT, and the check starts again from
// the host look-up on a new one.
void ConnectAgain(HWND window, MailCheck* check) {
  check->log.Write("ERR: NO REPLY TO CAPA, NEW CONNECTION WITHOUT IT\n");
  closesocket(check->serverSocket);
  check->serverSocket = INVALID_SOCKET;
  check->log.Write("CLOSE SOCKET\n\n");
  check->capaUnansweredBy = CheckOwner(*check);
  check->sasl = SaslExchange{};
  check->lookUp = std::make_unique<HostLookUp>(check->host);
  GoOn(window, PM_LOOKUP, check);
}

// The listing, or none when refused; false after a failed receive, which is
// recorded and sent on to QUIT (or, with `onSilence`, a reply that did not
// come in time goes there), and while the step waits for its reply.
bool ReceiveOptionalListing(HWND window, const CheckStep& step, MailCheck* check, BlockLimit limit,
                            std::optional<std::string>* listing,
                            void (*onSilence)(HWND, MailCheck*) = nullptr) {
  std::string block;
  switch (ReceiveListing(ConnectionOf(*check), limit, &block)) {
    case ListingOutcome::Received:
      *listing = std::move(block);
      return true;
    case ListingOutcome::Refused:
      return true;
    case ListingOutcome::NotYet:
      ContinueWhenReady(window, step, check);
      return false;
    case ListingOutcome::Failed:
      if (onSilence && ReplyTimeoutPassed(check->serverSocket)) {
        onSilence(window, check);
        return false;
      }
      break;
  }
  FailReceive(check, step.error, step.name);
  GoOn(window, step.onFailure, check);
  return false;
}

}  // namespace

void ReceiveCapaStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  std::optional<std::string> listing;
  if (!ReceiveOptionalListing(window, step, check, kCapabilitiesLimit, &listing, ConnectAgain)) return;
  check->fast.capabilities =
      listing ? ParseCapabilities(*listing).value_or(Capabilities{}) : CapabilitiesWithoutCapa();
  if (check->fast.capabilities.loginDelay) check->loginDelay = check->fast.capabilities.loginDelay;
  GoOn(window, step.next, check);
}

void ReceiveLastUidlStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  char reply[kReplyLimit + 1];
  const int n = ReceiveLine(ConnectionOf(*check), reply, kReplyLimit);
  if (n == kReplyNotYet) {
    ContinueWhenReady(window, step, check);
    return;
  }
  if (n <= 0) {
    FailReceive(check, step.error, step.name);
    GoOn(window, step.onFailure, check);
    return;
  }
  const std::optional<std::string_view> id = ParseUidlLine(reply, check->messageCount);
  FastCheckState& fast = check->fast;
  fast.unchanged = id && *id == check->lastCheckHeaders->IdAt(std::size_t(check->messageCount) - 1);
  GoOn(window, fast.unchanged ? PM_SEND_QUIT : step.next, check);
}

void ReceiveUidlStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  std::optional<std::string> listing;
  if (!ReceiveOptionalListing(window, step, check, UidlListingLimit(check->messageCount), &listing)) return;
  FastCheckState& fast = check->fast;
  if (listing) {
    fast.uidlReply = std::move(*listing);
    fast.uids = ParseUidlListing(fast.uidlReply, check->messageCount).value_or(std::vector<std::string_view>{});
  }
  PlanTops(check);
  GoOn(window, fast.toFetch.empty() ? PM_SEND_QUIT : step.next, check);
}
