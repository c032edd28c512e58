// The fast check ([Network] FastCheck 1). After the PASS reply it asks CAPA.
// With UIDL, a message whose unique id the last check that ended without
// error saw takes that check's header result ([Alias] applied again); only
// the others get a TOP. With PIPELINING those TOPs go out in batches, a
// bounded number in flight, their replies read in order by the one reply
// reader. A capability the server does not list, or a reply that cannot be
// trusted, falls back to the plain steps for that part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mailcheck/capabilities.h"
#include "mailcheck/header_cache.h"
#include "platform/core/types.h"

struct MailCheck;

// At most this many TOPs wait for their replies; a new batch goes out once
// no more than kRefillAt do. A few kilobytes of commands, so neither side
// can fill both socket buffers.
constexpr std::size_t kTopsInFlight = 64;
constexpr std::size_t kRefillAt = 32;

// The fast check's part of one check; ResetCheck clears it.
struct FastCheckState {
  bool active = false;  // the PASS reply found FastCheck on
  Capabilities capabilities;
  std::string uidlReply;                // the UIDL reply block, which `uids` view
  std::optional<std::uint64_t> mailboxSize;  // octets by the STAT reply
  // The last message's id is the cache's: the mailbox is that of the last
  // good check, and its list comes from the cache after QUIT.
  bool unchanged = false;
  std::vector<std::string_view> uids;   // slot i: id of message i + 1; empty: none usable
  std::vector<int> toFetch;             // messages (0-based) that need a TOP, in order
  std::size_t sent = 0;                 // of toFetch, TOPs sent
  std::size_t read = 0;                 // of toFetch, TOP replies read
  bool reusing = false;                 // known results come from lastCheckHeaders
  std::optional<HeaderCache> fetched;   // with ids: the results the TOPs brought, by id
  bool resultsChanged = false;          // the check replaced lastCheckHeaders
};

// Whose mailbox the running check reads: host, port, user and spool code.
CacheOwner CheckOwner(const MailCheck& check);

// What a server that refuses CAPA or leaves it unanswered is taken to offer:
// UIDL, tried once; never pipelining.
Capabilities CapabilitiesWithoutCapa();

// After the login: the check asks CAPA, unless this server left it
// unanswered before (the capabilities are then those without CAPA).
bool AsksCapa(MailCheck* check);

// After the STAT reply of a non-empty mailbox: the cache is this owner's and
// holds as many messages as STAT counts, in a mailbox of the same size. Then
// only the last message's id need be asked: messages are only ever appended
// and an id is never given twice (RFC 1939).
bool MayBeUnchanged(const MailCheck& check);

// After QUIT, for an unchanged mailbox: every message takes the cache's
// result, in the cache's order.
void TakeCachedResults(MailCheck* check);

// After the STAT reply of a non-empty mailbox, with or without ids: messages
// known by id take their cached results; the rest make up toFetch.
void PlanTops(MailCheck* check);

// The next TOP commands to send, as one text, counted as sent: one without
// PIPELINING, else as many as fit in flight.
std::string NextTopCommands(MailCheck* check);

// The message the next TOP reply belongs to.
int NextTopReplyIndex(const MailCheck& check);

// After a TOP reply was read: PM_SEND_QUIT after the last, PM_SEND_TOP to
// send more, or PM_RECV_TOP to read the next reply already asked for. Bytes
// held beyond the reply that cannot begin the next one asked for fail the
// check out of step (PM_SEND_QUIT).
UINT AfterTopReply(MailCheck* check);

// At the end of a check that ended without error: its results by id become
// the record's lastCheckHeaders, unless it found every message known and none gone.
void KeepHeaderResults(MailCheck* check);

// At the end of any check: what its listing took is given back, as nothing
// after the check needs it.
void ReleaseListing(FastCheckState* fast);
