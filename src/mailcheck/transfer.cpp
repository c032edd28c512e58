#include "mailcheck/transfer.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "mailcheck/trace_log.h"
#include "platform/core/text/byte_strings.h"
#include "settings/settings_record.h"

namespace {

constexpr int kChunkSize = 1024;
// Room a header block gets at once: most are one or two kilobytes.
constexpr std::size_t kTypicalBlock = 4096;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlockEnd = "\r\n.\r\n";
constexpr std::string_view kPositive = "+OK";

// Bytes that arrived after the end of the last reply, for the next one.
std::string Unread;
// The rest of an over-long reply line is still to be skipped.
bool SkippingLine = false;

// The next bytes of the connection into `bytes`: what was left over, else one
// receive. The count, 0 at the end of the connection, negative on failure.
int NextBytes(SOCKET s, std::string& bytes) {
  if (!Unread.empty()) {
    bytes = std::exchange(Unread, {});
    return int(bytes.size());
  }
  char chunk[kChunkSize];
  do {
    int n = recv(s, chunk, kChunkSize, 0);
    if (n <= 0) return n;
    bytes.assign(chunk, std::size_t(n));
    // The texts are NUL-terminated further on.
    if (std::memchr(chunk, '\0', std::size_t(n))) std::erase(bytes, '\0');
  } while (bytes.empty());
  return int(bytes.size());
}

// Drops the rest of an over-long line: 1, or the failing receive result.
int SkipRestOfLine(SOCKET s) {
  while (SkippingLine) {
    std::string bytes;
    if (int n = NextBytes(s, bytes); n <= 0) return n;
    if (std::size_t end = bytes.find('\n'); end != std::string::npos) {
      Unread = bytes.substr(end + 1);
      SkippingLine = false;
    }
  }
  return 1;
}

// Formats and writes one of the "-> ..." count lines; without a log nothing
// is formatted.
template <typename... Counts>
void WriteCountLine(const char* format, Counts... counts) {
  if (!LogToFileFlag) return;
  char line[64];
  wsprintf(line, format, counts...);
  WriteLog(line);
}

}  // namespace

void ForgetReceivedBytes() {
  Unread.clear();
  SkippingLine = false;
}

int SendLine(SOCKET s, const char* text, int length) {
  WriteLog("SEND\n");
  WriteLog(text);
  int n = send(s, text, length, 0);
  WriteCountLine("-> %d/%dbytes\n\n", n, length);
  return n;
}

int ReceiveLine(SOCKET s, char* buffer, int size) {
  WriteLog("RECV\n");
  std::string line;
  int n = SkipRestOfLine(s);
  while (n > 0) {
    std::size_t end = line.find(kLineEnd);
    std::size_t length = end == std::string::npos ? line.size() : end + kLineEnd.size();
    if (length > std::size_t(size)) {
      if (end == std::string::npos) SkippingLine = true;
      else Unread = line.substr(length);
      n = -1;
      break;
    }
    if (end != std::string::npos) {
      Unread = line.substr(length);
      line.resize(length);
      n = int(length);
      break;
    }
    std::string bytes;
    n = NextBytes(s, bytes);
    if (n == 0 && !line.empty()) n = -1;  // closed in mid-line
    line += bytes;
  }
  if (n <= 0) line.clear();
  std::memcpy(buffer, line.c_str(), line.size() + 1);
  WriteLog(buffer);
  WriteCountLine("-> %d/%dbytes\n\n", n, size);
  return n;
}

std::optional<std::string> ReceiveMultiLine(SOCKET s) {
  WriteLog("RECV (Multi Line)\r\n");
  if (SkipRestOfLine(s) <= 0) return std::nullopt;
  std::string block;
  block.reserve(kTypicalBlock);
  std::vector<std::string> untraced;  // chunks before the status line was judged
  bool statusJudged = false;
  std::string bytes;  // keeps its room from chunk to chunk
  for (;;) {
    if (NextBytes(s, bytes) <= 0) return std::nullopt;
    std::size_t searchFrom = block.size() >= kBlockEnd.size() - 1 ? block.size() - (kBlockEnd.size() - 1) : 0;
    block += bytes;
    if (!statusJudged) {
      std::size_t end = block.find(kLineEnd);
      std::size_t length = end == std::string::npos ? block.size() : end + kLineEnd.size();
      if (length > std::size_t(kReplyLimit)) return std::nullopt;
      if (end == std::string::npos) {
        untraced.push_back(std::move(bytes));
        continue;
      }
      if (!block.starts_with(kPositive)) {
        Unread = block.substr(length);
        return std::nullopt;
      }
      statusJudged = true;
    }
    std::size_t stop = block.find(kBlockEnd, searchFrom);
    if (stop != std::string::npos) {
      std::size_t keep = stop + kBlockEnd.size();
      Unread = block.substr(keep);
      bytes.resize(bytes.size() - Unread.size());
      block.resize(keep);
    }
    for (const std::string& chunk : untraced) WriteLog(chunk.c_str());
    untraced.clear();
    WriteLog(bytes.c_str());
    if (block.size() > kHeaderBlockLimit) return std::nullopt;
    if (stop != std::string::npos) break;
  }
  WriteCountLine("-> %lubytes\n\n", static_cast<unsigned long>(block.size()));
  return block;
}
