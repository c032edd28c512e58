#include "mailcheck/transfer.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "mailcheck/trace_log.h"
#include "platform/core/text/byte_strings.h"

namespace {

constexpr int kChunkSize = 1024;

// One receive into the reader: its result, 0 at the end of the connection,
// negative on failure.
int ReceiveInto(SOCKET s, ReplyReader& reader) {
  char chunk[kChunkSize];
  int n = recv(s, chunk, kChunkSize, 0);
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
class BlockTrace {
 public:
  explicit BlockTrace(TraceLog& log) : log_(log) {}
  // The bytes a feed added to the reader, from `from` on.
  void Add(const ReplyReader& reader, std::size_t from) {
    if (log_.IsOn() && reader.Held().size() > from) pending_.emplace_back(reader.Held().substr(from));
  }
  // Traces what is pending up to `length` bytes of the reply in all; 0 means
  // the reply has not proved itself yet.
  void TraceUpTo(std::size_t length) {
    if (length == 0) return;
    for (std::string& piece : pending_) {
      if (traced_ + piece.size() > length) piece.resize(length - traced_);
      log_.Write(piece.c_str());
      traced_ += piece.size();
    }
    pending_.clear();
  }

 private:
  TraceLog& log_;
  std::vector<std::string> pending_;
  std::size_t traced_ = 0;
};

// One multi-line reply of at most `limit` bytes: Complete with `block`, or
// why there is none (Incomplete: the connection failed). With `traceRefusal`
// a refused status line is traced.
ReplyStatus ReceiveBlock(TraceLog& log, SOCKET s, ReplyReader& reader, BlockLimit limit, bool traceRefusal,
                         std::string* block) {
  log.Write("RECV (Multi Line)\r\n");
  BlockTrace trace(log);
  trace.Add(reader, 0);
  for (;;) {
    std::string statusLine;
    if (traceRefusal) statusLine = reader.Held().substr(0, reader.Held().find('\n') + 1);
    BlockRead read = reader.ReadBlock(block, limit);
    trace.TraceUpTo(read.length);
    if (read.status == ReplyStatus::NotPositive && traceRefusal) log.Write(statusLine.c_str());
    if (read.status != ReplyStatus::Incomplete) {
      if (read.skipped) {
        WriteCountLine(log, "\n-> cut after %lubytes, %lubytes skipped\n", (unsigned long)limit.bytes,
                       (unsigned long)read.skipped);
      }
      if (read.status == ReplyStatus::Complete) {
        WriteCountLine(log, "-> %lubytes\n\n", static_cast<unsigned long>(block->size()));
      }
      return read.status;
    }
    std::size_t from = reader.Held().size();
    if (ReceiveInto(s, reader) <= 0) return ReplyStatus::Incomplete;
    trace.Add(reader, from);
  }
}

}  // namespace

int SendSecretLine(TraceLog& log, SOCKET s, const std::string& line, const std::string& shown) {
  log.Write("SEND\n");
  log.Write(shown.c_str());
  const int length = int(line.size());
  int n = send(s, line.data(), length, 0);
  WriteCountLine(log, "-> %d/%dbytes\n\n", n, length);
  return n;
}

int SendLine(TraceLog& log, SOCKET s, const char* text, int length) {
  return SendSecretLine(log, s, std::string(text, std::size_t(length)), text);
}

int ReceiveLine(TraceLog& log, SOCKET s, ReplyReader& reader, char* buffer, int size) {
  log.Write("RECV\n");
  std::string line;
  int n = 0;
  for (;;) {
    ReplyStatus status = reader.ReadLine(std::size_t(size), &line);
    if (status == ReplyStatus::Complete) {
      n = int(line.size());
      break;
    }
    if (status == ReplyStatus::TooLong) {
      n = -1;
      break;
    }
    bool midLine = !reader.Held().empty();
    n = ReceiveInto(s, reader);
    if (n == 0 && midLine) n = -1;
    if (n <= 0) break;
  }
  if (n <= 0) line.clear();
  std::memcpy(buffer, line.c_str(), line.size() + 1);
  log.Write(buffer);
  WriteCountLine(log, "-> %d/%dbytes\n\n", n, size);
  return n;
}

std::optional<std::string> ReceiveMultiLine(TraceLog& log, SOCKET s, ReplyReader& reader) {
  std::string block;
  if (ReceiveBlock(log, s, reader, kHeaderBlockCut, false, &block) != ReplyStatus::Complete) return std::nullopt;
  return block;
}

ListingOutcome ReceiveListing(TraceLog& log, SOCKET s, ReplyReader& reader, BlockLimit limit,
                              std::string* block) {
  switch (ReceiveBlock(log, s, reader, limit, true, block)) {
    case ReplyStatus::Complete: return ListingOutcome::Received;
    case ReplyStatus::NotPositive: return ListingOutcome::Refused;
    default: return ListingOutcome::Failed;
  }
}
