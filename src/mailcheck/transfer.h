// Sending one command and receiving one reply, traced to the run's log. The
// replies are cut by the connection's ReplyReader, which keeps what a
// receive brought beyond the reply for the next one.
#pragma once

#include <optional>
#include <string>

#include "mailcheck/reply_reader.h"
#include "mailcheck/trace_log.h"
#include "platform/core/net/winsock.h"

// Traces and sends the command; the result of send.
int SendLine(TraceLog& log, SOCKET s, const char* text, int length);
// The same for a command that carries a secret: the log shows `shown`.
int SendSecretLine(TraceLog& log, SOCKET s, const std::string& line, const std::string& shown);

// Reads one reply line up to and including its CR LF, over as many receives
// as it takes, into buffer (size bytes plus a terminator). Returns its byte
// count; 0 when the server closed the connection before sending anything;
// negative on a receive error, a time-out, a close in mid-line, or a line
// longer than size (the rest of that line is then skipped by the reader).
int ReceiveLine(TraceLog& log, SOCKET s, ReplyReader& reader, char* buffer, int size);

// Reads one multi-line reply, status line to the final ".", as the server
// sent it; of a reply over kHeaderBlockLimit, the lines of its first
// kHeaderBlockLimit bytes (the log notes the cut). None when the receive
// fails, the connection ends first, or the status line is not "+OK".
std::optional<std::string> ReceiveMultiLine(TraceLog& log, SOCKET s, ReplyReader& reader);

enum class ListingOutcome {
  Received,
  Refused,  // a status line other than "+OK": the connection is still in step
  Failed,   // as ReceiveMultiLine fails otherwise
};

// A multi-line reply the check can do without (CAPA, UIDL), within `limit`,
// into `block`. Traced as ReceiveMultiLine traces, and a refusal's status
// line as it came.
ListingOutcome ReceiveListing(TraceLog& log, SOCKET s, ReplyReader& reader, BlockLimit limit,
                              std::string* block);
