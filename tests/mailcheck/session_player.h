// A Pop3Session played in process, the way the loopback scripted server
// plays it: every line the client sends is checked against the next step,
// and the step's reply parts become what the client receives, one receive
// per part. Pauses are not waited for.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "pop3_script_server/pop3_script.h"

class SessionPlayer {
 public:
  explicit SessionPlayer(const Pop3Session& session);  // the greeting goes out at once

  // Bytes the client sent.
  void Sent(std::string_view bytes);
  // What one receive of the client gets: a byte count; 0 once the server
  // has closed; -1 after a reset, or while the server waits for a line (the
  // client's time-out).
  long Receive(char* buffer, std::size_t size);

  const std::vector<std::string>& Lines() const { return lines_; }
  // Lines the script did not expect, as the loopback server words them.
  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  void Play(const ScriptStep& step);
  void Line(const std::string& line);

  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  std::string pending_;  // sent bytes not yet cut into lines
  std::deque<std::string> out_;
  bool closed_ = false;  // the server has closed the connection (or reset it)
  bool reset_ = false;
  std::vector<std::string> lines_;
  std::vector<std::string> failures_;
};
