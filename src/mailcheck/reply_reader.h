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
// One multi-line reply (a header block) may not grow beyond this.
constexpr std::size_t kHeaderBlockLimit = std::size_t(1) << 20;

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
  std::size_t length = 0;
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
  // unstuffing). Complete: `block` holds it. NotPositive: its status line is
  // dropped. TooLong: a status line over kReplyLimit drops all held; a reply
  // over kHeaderBlockLimit is dropped as far as it is held.
  BlockRead ReadBlock(std::string* block);

 private:
  void EndBlock();

  std::string held_;
  bool skippingLine_ = false;  // the rest of an over-long line is still to come
  // The multi-line reply being read: its status line was "+OK", and where the
  // search for its end goes on.
  bool blockPositive_ = false;
  std::size_t blockSearchFrom_ = 0;
};
