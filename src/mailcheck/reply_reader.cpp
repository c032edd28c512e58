#include "mailcheck/reply_reader.h"

#include <algorithm>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlockEnd = "\r\n.\r\n";
constexpr std::string_view kPositive = "+OK";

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

BlockRead ReplyReader::ReadBlock(std::string* block) {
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
  if (length > kHeaderBlockLimit) {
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
  EndBlock();
  return {ReplyStatus::Complete, length};
}
