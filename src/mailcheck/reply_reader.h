// The replies of one POP3 connection, cut from the bytes received. No I/O:
// the socket steps feed it what each receive brought and ask it for a
// complete reply line or multi-line reply. Bytes beyond one reply stay for
// the next, so one receive may carry several replies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// RFC 1939: a reply line is at most 512 bytes, CR LF included.
constexpr int kReplyLimit = 512;
// A header block is read up to this many bytes.
constexpr std::size_t kHeaderBlockLimit = std::size_t(1) << 20;

// How much of a multi-line reply is taken: a reply over `bytes` is TooLong,
// or, with `cutOver`, taken as the lines of its first `bytes` bytes while
// the rest is skipped up to its final line.
struct BlockLimit {
  constexpr BlockLimit(std::size_t limitBytes, bool cut = false) : bytes(limitBytes), cutOver(cut) {}
  std::size_t bytes;
  bool cutOver;
};

// A header block whose fields lie beyond the first MiB costs only those.
constexpr BlockLimit kHeaderBlockCut{kHeaderBlockLimit, true};

enum class ReplyStatus {
  Incomplete,   // more bytes are needed
  Complete,     // the reply was taken
  TooLong,      // a limit was passed; the reply's bytes were dropped
  NotPositive,  // a multi-line reply whose status line is not "+OK"
};

struct BlockRead {
  ReplyStatus status = ReplyStatus::Incomplete;
  // Bytes of the reply among those held (before a Complete or TooLong reply
  // was taken or dropped): 0 until its status line has proved it "+OK".
  // Once a reply is being cut, the limit.
  std::size_t length = 0;
  // Of a reply that was cut: its bytes that the block does not hold.
  std::size_t skipped = 0;
};

class ReplyReader {
 public:
  // Adds received bytes; NUL bytes are dropped (the texts are NUL-terminated
  // further on), and so is the rest of a line that ReadLine found too long.
  void Feed(std::string_view received);

  // Forgets everything held: a new connection, or a switch to TLS.
  void Clear();

  // The bytes held, not yet part of a reply taken.
  std::string_view Held() const { return held_; }

  // One reply line up to and including its CR LF, at most `limit` bytes.
  // Complete: `line` holds it. TooLong: the line is dropped; when its end has
  // not come yet, the rest of it is skipped as it arrives.
  ReplyStatus ReadLine(std::size_t limit, std::string* line);

  // One multi-line reply, status line to the final ".", as sent (no dot
  // unstuffing). Complete: `block` holds it, or, when it was cut, its lines
  // that end within the limit. NotPositive: its status line is dropped.
  // TooLong: a status line over kReplyLimit drops all held; a reply over a
  // limit that does not cut is dropped as far as it is held.
  BlockRead ReadBlock(std::string* block, BlockLimit limit = kHeaderBlockCut);

 private:
  void EndBlock();
  BlockRead SkipToBlockEnd(std::string* block, std::size_t limit);

  std::string held_;
  bool skippingLine_ = false;  // the rest of an over-long line is still to come
  // The multi-line reply being read: its status line was "+OK", and where the
  // search for its end goes on.
  bool blockPositive_ = false;
  std::size_t blockSearchFrom_ = 0;
  // A reply being cut: the lines kept, and how many of its bytes have been
  // let go from `held_` (all of them but the last few, where its end may begin).
  bool cutting_ = false;
  std::string cutBlock_;
  std::size_t cutDropped_ = 0;
};
