// The script of one connection to the test server: a list of steps, each
// "read a line the client sends and check it" (or, for the greeting, read
// nothing) followed by "write this reply", possibly in parts with pauses,
// cut short, or ending the connection.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

struct ReplyPart {
  std::chrono::milliseconds pause{0};  // before the part is written
  std::string bytes;
};

enum class LineMatch {
  None,    // read nothing: the greeting
  Exact,   // the whole line, its CR LF included
  Prefix,  // the line begins with the text
  Any,
};

enum class StepEnd { Stay, Close, Reset };

struct ScriptStep {
  LineMatch match = LineMatch::None;
  std::string text;
  std::vector<ReplyPart> reply;  // none: the server stays silent
  StepEnd end = StepEnd::Stay;
};

// Built step by step: an Expect… or Greeting call starts a step, the calls
// after it shape that step's reply.
class Pop3Session {
 public:
  Pop3Session& Greeting();  // a greeting whose reply the calls after it give
  Pop3Session& Greeting(std::string bytes);
  Pop3Session& Expect(std::string line);
  Pop3Session& ExpectPrefix(std::string prefix);
  Pop3Session& ExpectAny();

  Pop3Session& Reply(std::string bytes);
  Pop3Session& ReplyAfter(std::chrono::milliseconds pause, std::string bytes);
  // Only the first count bytes of the step's reply go out; then the server
  // closes the connection.
  Pop3Session& CutAfter(std::size_t count);
  Pop3Session& Close();
  Pop3Session& Reset();  // the connection is reset instead of closed

  const std::vector<ScriptStep>& Steps() const { return steps_; }

 private:
  Pop3Session& Start(LineMatch match, std::string text);
  ScriptStep& Last();

  std::vector<ScriptStep> steps_;
};

// Whether a received line satisfies a step.
bool Matches(const ScriptStep& step, const std::string& line);
