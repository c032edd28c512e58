// Failures that say what to do about the connection: a port that expects
// SSL/TLS, a server that does not speak it, a server that does not answer.
// The message box has the failure's line, then the host, the port and the
// advice on a second line.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/types.h"

struct CheckStep;
struct MailCheck;

// The port of POP3 over TLS, and how long a plain greeting is waited for there.
inline constexpr unsigned kPop3sPort = 995;
inline constexpr int kGreetingSecondsOnTlsPort = 10;

// After a plain connect (plain POP3 or before STLS): on the TLS port the
// greeting gets kGreetingSecondsOnTlsPort seconds.
void LimitGreetingWait(MailCheck* check);

// The message for a reply step whose reply did not come (`received` false)
// or did not begin with "+OK", when there is advice: the greeting was a TLS
// record, or did not come on the TLS port; any reply ran out of time. Empty
// when there is nothing to add to the plain failure.
std::string AdvisedFailure(const CheckStep& step, const MailCheck& check, bool received, std::string_view reply);

// The second line after a failed TLS handshake from the start, when its
// reason shows plain text where a TLS record should be; else empty.
std::string PlainServerAdvice(const MailCheck& check, std::string_view reason);
