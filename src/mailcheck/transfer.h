// Sending one command and receiving one reply, traced to the log.
#pragma once

#include <optional>
#include <string>

#include "platform/core/net/winsock.h"

// RFC 1939: a reply line is at most 512 bytes, CR LF included.
constexpr int kReplyLimit = 512;
// One header block may not grow beyond this.
constexpr std::size_t kHeaderBlockLimit = std::size_t(1) << 20;

// Traces and sends the command; the result of send.
int SendLine(SOCKET s, const char* text, int length);

// Reads one reply line up to and including its CR LF, over as many receives
// as it takes, into buffer (size bytes plus a terminator). Returns its byte
// count; 0 when the server closed the connection before sending anything;
// negative on a receive error, a time-out, a close in mid-line, or a line
// longer than size (the rest of that line is then skipped by the next reply).
int ReceiveLine(SOCKET s, char* buffer, int size);

// Reads one multi-line reply, status line to the final ".", as the server
// sent it. None when the receive fails, the connection ends first, the status
// line is not "+OK", or the reply grows beyond kHeaderBlockLimit.
std::optional<std::string> ReceiveMultiLine(SOCKET s);

// Drops the bytes kept from the last connection; a new connection calls it.
void ForgetReceivedBytes();
