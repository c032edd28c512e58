// The bounds of one check, which a hostile or broken server cannot stretch:
// the messages it may announce, and the time the whole check may take.
//
// - At most kMaxMessages messages: a larger STAT count fails the STAT step
//   ("ERR: TOO MANY MESSAGES" in the log).
// - The whole check, from PM_CONNECT on, ends at the latest after
//   4 x [Network] Timeout, plus 50 ms for each message STAT announced; past
//   that the connection is closed without QUIT ("ERR: CHECK TIME LIMIT").
//   Every single connect and reply is bounded by the Timeout as well, so
//   only a server that answers each reply just in time could reach this.
#pragma once

#include <chrono>

#include "platform/core/types.h"

struct MailCheck;

inline constexpr int kMaxMessages = 1000000;
inline constexpr int kTimeoutsPerCheck = 4;
inline constexpr std::chrono::milliseconds kTimePerMessage{50};

// Starts the check's clock (OnConnect).
void StartCheckClock(MailCheck* check);
// Gives the check the time of `count` more messages (the STAT step).
void AllowTimeForMessages(MailCheck* check, int count);
// True, with the failure recorded and logged, when a check that holds a
// connection has run out of time: the caller then closes it.
bool CheckTimeIsUp(MailCheck* check);
