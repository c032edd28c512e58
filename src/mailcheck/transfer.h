// Receiving one reply, traced to the run's log (command_send.h sends). The
// replies are cut by the connection's ReplyReader, which keeps what a
// receive brought beyond the reply for the next one. A receive never waits:
// when the reply is not all there and the socket has nothing more yet, it
// says so (not yet), and the step waits in the message loop for the socket
// (ContinueWhenReady) and is run again; the receive goes on where it stopped.
#pragma once

#include <string>
#include <vector>

#include "mailcheck/reply_reader.h"
#include "mailcheck/trace_log.h"
#include "platform/core/net/winsock.h"

// A reply received over several tries: its marker is traced at the first,
// and a multi-line reply's bytes wait here until its status line has proved
// it "+OK".
struct ReceiveProgress {
  bool begun = false;
  std::vector<std::string> untraced;
  std::size_t traced = 0;
};

// One connection's side of the transfer.
struct Connection {
  TraceLog& log;
  SOCKET socket;
  ReplyReader& reader;
  ReceiveProgress& progress;
};

// ReceiveLine's result while the reply is not all there.
constexpr int kReplyNotYet = SOCKET_NOT_YET;

// Reads one reply line up to and including its CR LF, over as many receives
// as it takes, into buffer (size bytes plus a terminator). Returns its byte
// count; 0 when the server closed the connection before sending anything;
// kReplyNotYet while the line is incomplete and the socket has nothing
// more; other negative values on a receive error, a time-out, a close in
// mid-line, or a line longer than size (the rest of that line is then
// skipped by the reader).
int ReceiveLine(Connection connection, char* buffer, int size);

enum class ListingOutcome {
  Received,
  Refused,  // a status line other than "+OK": the connection is still in step
  Failed,   // the receive failed, or the connection ended first
  NotYet,   // incomplete, and the socket has nothing more yet
};

// Reads one multi-line reply, status line to the final ".", as the server
// sent it; of a reply over kHeaderBlockLimit, the lines of its first
// kHeaderBlockLimit bytes (the log notes the cut). A reply whose status
// line is not "+OK" counts as Failed.
ListingOutcome ReceiveMultiLine(Connection connection, std::string* block);

// A multi-line reply the check can do without (CAPA, UIDL), within
// `limit`, into `block`. Traced as ReceiveMultiLine traces, and a
// refusal's status line as it came.
ListingOutcome ReceiveListing(Connection connection, BlockLimit limit, std::string* block);
