#include "mailcheck/reply_reader.h"

#include <algorithm>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlockEnd = "\r\n.\r\n";
constexpr std::string_view kPositive = "+OK";
// Room for held bytes kept after a reply: twice the largest header block.
constexpr std::size_t kKeptRoom = 2 * kHeaderBlockLimit;

}  // namespace

void ReplyReader::Feed(std::string_view received) {
  if (skippingLine_) {
    std::size_t end = received.find('\n');
    if (end == std::string_view::npos) return;
    received.remove_prefix(end + 1);
    skippingLine_ = false;
  }
  std::size_t from = held_.size();
  held_.append(received);
  if (received.find('\0') != std::string_view::npos) {
    held_.erase(std::remove(held_.begin() + std::ptrdiff_t(from), held_.end(), '\0'), held_.end());
  }
}

void ReplyReader::Clear() {
  held_.clear();
  skippingLine_ = false;
  EndBlock();
}

void ReplyReader::EndBlock() {
  blockPositive_ = false;
  blockSearchFrom_ = 0;
  cutting_ = false;
  cutBlock_.clear();
  cutDropped_ = 0;
}

// The reply's bytes from `held_`'s start on are past the limit: the end is
// looked for in them, and all but the last few are let go.
BlockRead ReplyReader::SkipToBlockEnd(std::string* block, std::size_t limit) {
  std::size_t stop = held_.find(kBlockEnd);
  if (stop == std::string::npos) {
    std::size_t drop = held_.size() - std::min(held_.size(), kBlockEnd.size() - 1);
    held_.erase(0, drop);
    cutDropped_ += drop;
    return {ReplyStatus::Incomplete, limit};
  }
  std::size_t length = cutDropped_ + stop + kBlockEnd.size();
  held_.erase(0, stop + kBlockEnd.size());
  *block = std::move(cutBlock_);
  BlockRead read{ReplyStatus::Complete, limit, length - block->size()};
  EndBlock();
  return read;
}

ReplyStatus ReplyReader::ReadLine(std::size_t limit, std::string* line) {
  std::size_t end = held_.find(kLineEnd);
  std::size_t length = end == std::string::npos ? held_.size() : end + kLineEnd.size();
  if (length > limit) {
    skippingLine_ = end == std::string::npos;
    held_.erase(0, length);
    return ReplyStatus::TooLong;
  }
  if (end == std::string::npos) return ReplyStatus::Incomplete;
  line->assign(held_, 0, length);
  held_.erase(0, length);
  return ReplyStatus::Complete;
}

BlockRead ReplyReader::ReadBlock(std::string* block, BlockLimit limit) {
  if (cutting_) return SkipToBlockEnd(block, limit.bytes);
  if (!blockPositive_) {
    std::size_t end = held_.find(kLineEnd);
    std::size_t length = end == std::string::npos ? held_.size() : end + kLineEnd.size();
    if (length > std::size_t(kReplyLimit)) {
      held_.clear();
      return {ReplyStatus::TooLong, 0};
    }
    if (end == std::string::npos) return {};
    if (!held_.starts_with(kPositive)) {
      held_.erase(0, length);
      return {ReplyStatus::NotPositive, 0};
    }
    blockPositive_ = true;
  }
  std::size_t stop = held_.find(kBlockEnd, blockSearchFrom_);
  std::size_t length = stop == std::string::npos ? held_.size() : stop + kBlockEnd.size();
  if (length > limit.bytes && limit.cutOver) {
    // The lines that end within the limit stay; the search for the end goes
    // on from the limit's last line end, where the end itself may begin.
    std::size_t keep = limit.bytes < kLineEnd.size() ? std::string::npos
                                                     : held_.rfind(kLineEnd, limit.bytes - kLineEnd.size());
    keep = keep == std::string::npos ? 0 : keep + kLineEnd.size();
    cutting_ = true;
    cutBlock_.assign(held_, 0, keep);
    std::size_t from = keep - std::min(keep, kLineEnd.size());
    held_.erase(0, from);
    cutDropped_ = from;
    return SkipToBlockEnd(block, limit.bytes);
  }
  if (length > limit.bytes) {
    held_.erase(0, length);
    EndBlock();
    return {ReplyStatus::TooLong, length};
  }
  if (stop == std::string::npos) {
    // The end may begin in the last bytes held and finish in the next ones.
    blockSearchFrom_ = held_.size() - std::min(held_.size(), kBlockEnd.size() - 1);
    return {ReplyStatus::Incomplete, length};
  }
  block->assign(held_, 0, length);
  held_.erase(0, length);
  // A listing of a large mailbox leaves no room of its size behind.
  if (held_.capacity() > kKeptRoom && held_.size() < kKeptRoom / 2) held_.shrink_to_fit();
  EndBlock();
  return {ReplyStatus::Complete, length};
}
