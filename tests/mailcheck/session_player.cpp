/*
 * Steps through a scripted POP3 dialogue without a socket. The constructor plays the leading steps
 * that wait for no line; after that Sent cuts the client's bytes into lines, Line matches each
 * against the next step, and a match queues the step's reply parts for Receive. Once the script
 * has closed, further sent bytes are ignored.
 */
#include "session_player.h"

#include <algorithm>
#include <cstring>

SessionPlayer::SessionPlayer(const Pop3Session& session) : steps_(session.Steps()) {
  while (!closed_ && next_ < steps_.size() && steps_[next_].match == LineMatch::None) Play(steps_[next_++]);
}

void SessionPlayer::Play(const ScriptStep& step) {
  for (const ReplyPart& part : step.reply) {
    if (!part.bytes.empty()) out_.push_back(part.bytes);
  }
  closed_ = step.end != StepEnd::Stay;
  reset_ = step.end == StepEnd::Reset;
}

void SessionPlayer::Line(const std::string& line) {
  lines_.push_back(line);
  if (next_ >= steps_.size()) {
    failures_.push_back("beyond the script: \"" + line + "\"");
    return;
  }
  const ScriptStep& step = steps_[next_++];
  if (!Matches(step, line)) {
    failures_.push_back("expected \"" + step.text + "\", got \"" + line + "\"");
    closed_ = true;  // the server stops playing and closes
    return;
  }
  Play(step);
}

void SessionPlayer::Sent(std::string_view bytes) {
  if (closed_) return;
  pending_.append(bytes);
  // closed_ is tested again for each line, since a line can end the session while more lines of
  // the same send are still pending.
  for (std::size_t end; !closed_ && (end = pending_.find('\n')) != std::string::npos;) {
    std::string line = pending_.substr(0, end + 1);
    pending_.erase(0, end + 1);
    Line(line);
  }
}

long SessionPlayer::Receive(char* buffer, std::size_t size) {
  // Queued parts go out before the end is reported: a greeting cut after 3 bytes gives "+OK" first
  // and 0 only on the next receive.
  if (out_.empty()) return closed_ && !reset_ ? 0 : -1;
  std::string& part = out_.front();
  const std::size_t n = std::min(size, part.size());
  std::memcpy(buffer, part.data(), n);
  part.erase(0, n);
  if (part.empty()) out_.pop_front();
  return long(n);
}
