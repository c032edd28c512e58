// The reply reader fed any bytes in any chunks and asked for reply lines and
// multi-line replies (under a limit that cuts or fails) in an order the input
// chooses: no crash, and every reply it gives has the shape its callers rely on.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_check.h"
#include "mailcheck/reply_reader.h"
#include "replay_sockets.h"

namespace {

constexpr int kMostReads = 64;

void CheckLine(const std::string& line, std::size_t limit) {
  FUZZ_CHECK(line.size() <= limit);
  FUZZ_CHECK(line.size() >= 2 && line.ends_with("\r\n"));
  FUZZ_CHECK(line.find("\r\n") == line.size() - 2);
}

void CheckBlock(const std::string& block, const BlockRead& read, BlockLimit limit) {
  if (read.skipped > 0) {  // cut: the whole lines within the limit
    FUZZ_CHECK(limit.cutOver && read.length == limit.bytes && block.size() <= limit.bytes);
    FUZZ_CHECK(block.empty() || (block.starts_with("+OK") && block.ends_with("\r\n")));
    FUZZ_CHECK(block.find("\r\n.\r\n") == std::string::npos);
    return;
  }
  FUZZ_CHECK(read.length == block.size());
  FUZZ_CHECK(block.starts_with("+OK"));
  FUZZ_CHECK(block.ends_with("\r\n.\r\n"));
  FUZZ_CHECK(block.find("\r\n.\r\n") == block.size() - 5);
  FUZZ_CHECK(block.size() <= kHeaderBlockLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::uint64_t plan = input.ConsumeIntegral<std::uint64_t>();
  const std::size_t lineSize = input.ConsumeIntegralInRange<std::size_t>(1, kReplyLimit);
  // 0: the header block's limit; else a small one, cutting or failing.
  const std::size_t blockBytes = input.ConsumeIntegralInRange<std::size_t>(0, 2048);
  const BlockLimit limit = blockBytes == 0 ? kHeaderBlockCut : BlockLimit(blockBytes / 2, blockBytes % 2 == 1);
  std::deque<std::string> chunks = ServerChunks(input);
  ReplyReader reader;
  std::string reply;
  for (int i = 0; i < kMostReads; ++i) {
    const bool line = (plan >> (i % 64)) & 1;
    BlockRead read;
    for (;;) {
      read = line ? BlockRead{reader.ReadLine(lineSize, &reply), 0} : reader.ReadBlock(&reply, limit);
      if (read.status != ReplyStatus::Incomplete || chunks.empty()) break;
      reader.Feed(chunks.front());
      chunks.pop_front();
    }
    FUZZ_CHECK(reader.Held().find('\0') == std::string_view::npos);
    if (read.status == ReplyStatus::Incomplete) break;
    if (read.status != ReplyStatus::Complete) continue;
    if (line) CheckLine(reply, lineSize);
    else CheckBlock(reply, read, limit);
  }
  return 0;
}
