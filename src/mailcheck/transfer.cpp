#include "mailcheck/transfer.h"

#include <cstring>
#include <string_view>

#include "platform/core/text/byte_strings.h"

namespace {

// One receive takes what has come, up to this much: a header block of a few
// kilobytes, or several pipelined replies, in one call. The reader cuts the
// replies by their bytes, so the size moves no reply boundary.
constexpr int kChunkSize = 16 * 1024;

// One receive into the reader, without waiting: its result, 0 at the end of
// the connection, kReplyNotYet, or negative on failure.
int ReceiveInto(SOCKET s, ReplyReader& reader) {
  char chunk[kChunkSize];
  int n = ReceiveWithoutWaiting(s, chunk, kChunkSize);
  if (n > 0) reader.Feed(std::string_view(chunk, std::size_t(n)));
  return n;
}

// Formats and writes one of the "-> ..." count lines; without a log nothing
// is formatted.
template <typename... Counts>
void WriteCountLine(TraceLog& log, const char* format, Counts... counts) {
  if (!log.IsOn()) return;
  char line[64];
  wsprintf(line, format, counts...);
  log.Write(line);
}

// A multi-line reply is traced as its bytes came, bytes kept from the last
// receive first and then each receive on its own, but only once its status
// line has proved it "+OK", and never beyond its final line.
void KeepForTrace(Connection c, std::size_t from) {
  if (c.log.IsOn() && c.reader.Held().size() > from) c.progress.untraced.emplace_back(c.reader.Held().substr(from));
}

// Traces what is kept up to `length` bytes of the reply in all; 0 means the
// reply has not proved itself yet.
void TraceUpTo(Connection c, std::size_t length) {
  if (length == 0) return;
  for (std::string& piece : c.progress.untraced) {
    if (c.progress.traced + piece.size() > length) piece.resize(length - c.progress.traced);
    c.log.Write(piece.c_str());
    c.progress.traced += piece.size();
  }
  c.progress.untraced.clear();
}

// The marker, once for the reply, and the bytes it starts with. True when
// the reply has only begun, right after its command, and nothing has come:
// the caller then waits for the socket before the first receive rather
// than try one that finds nothing.
bool Begin(Connection c, const char* marker, bool multiLine) {
  if (c.progress.begun) return false;
  c.progress = ReceiveProgress{};
  c.progress.begun = true;
  c.log.Write(marker);
  if (multiLine) KeepForTrace(c, 0);
  return c.reader.Held().empty() && !ReceivedSinceSend(c.socket);
}

ListingOutcome Ended(Connection c, ListingOutcome outcome) {
  c.progress = ReceiveProgress{};
  return outcome;
}

// One multi-line reply of at most `limit` bytes. With `traceRefusal` a
// refused status line is traced.
ListingOutcome ReceiveBlock(Connection c, BlockLimit limit, bool traceRefusal, std::string* block) {
  if (Begin(c, "RECV (Multi Line)\r\n", true)) return ListingOutcome::NotYet;
  for (;;) {
    std::string statusLine;
    if (traceRefusal) statusLine = c.reader.Held().substr(0, c.reader.Held().find('\n') + 1);
    BlockRead read = c.reader.ReadBlock(block, limit);
    TraceUpTo(c, read.length);
    if (read.status == ReplyStatus::NotPositive && traceRefusal) c.log.Write(statusLine.c_str());
    if (read.status != ReplyStatus::Incomplete) {
      if (read.skipped) {
        WriteCountLine(c.log, "\n-> cut after %lubytes, %lubytes skipped\n", (unsigned long)limit.bytes,
                       (unsigned long)read.skipped);
      }
      if (read.status == ReplyStatus::Complete) {
        WriteCountLine(c.log, "-> %lubytes\n\n", static_cast<unsigned long>(block->size()));
        return Ended(c, ListingOutcome::Received);
      }
      return Ended(c, read.status == ReplyStatus::NotPositive ? ListingOutcome::Refused : ListingOutcome::Failed);
    }
    std::size_t from = c.reader.Held().size();
    const int n = ReceiveInto(c.socket, c.reader);
    if (n == kReplyNotYet) return ListingOutcome::NotYet;
    if (n <= 0) return Ended(c, ListingOutcome::Failed);
    KeepForTrace(c, from);
  }
}

}  // namespace

int ReceiveLine(Connection c, char* buffer, int size) {
  if (Begin(c, "RECV\n", false)) return kReplyNotYet;
  std::string line;
  int n = 0;
  for (;;) {
    ReplyStatus status = c.reader.ReadLine(std::size_t(size), &line);
    if (status == ReplyStatus::Complete) {
      n = int(line.size());
      break;
    }
    if (status == ReplyStatus::TooLong) {
      n = -1;
      break;
    }
    bool midLine = !c.reader.Held().empty();
    n = ReceiveInto(c.socket, c.reader);
    if (n == kReplyNotYet) return n;
    if (n == 0 && midLine) n = -1;
    if (n <= 0) break;
  }
  c.progress = ReceiveProgress{};
  if (n <= 0) line.clear();
  std::memcpy(buffer, line.c_str(), line.size() + 1);
  c.log.Write(buffer);
  WriteCountLine(c.log, "-> %d/%dbytes\n\n", n, size);
  return n;
}

ListingOutcome ReceiveMultiLine(Connection c, std::string* block) {
  const ListingOutcome outcome = ReceiveBlock(c, kHeaderBlockCut, false, block);
  return outcome == ListingOutcome::Refused ? ListingOutcome::Failed : outcome;
}

ListingOutcome ReceiveListing(Connection c, BlockLimit limit, std::string* block) {
  return ReceiveBlock(c, limit, true, block);
}
