/*
 * Builds a session as a list of steps: Start appends one, and the reply and ending calls change
 * the newest, which Last returns. Order matters, because CutAfter trims only the parts added
 * before it. Matches later tests a received line against one step.
 */
#include "pop3_script_server/pop3_script.h"

#include <stdexcept>

Pop3Session& Pop3Session::Start(LineMatch match, std::string text) {
  steps_.push_back(ScriptStep{match, std::move(text), {}, StepEnd::Stay});
  return *this;
}

ScriptStep& Pop3Session::Last() {
  if (steps_.empty()) throw std::logic_error("a reply needs a step: Greeting or Expect first");
  return steps_.back();
}

Pop3Session& Pop3Session::Greeting() { return Start(LineMatch::None, {}); }

Pop3Session& Pop3Session::Greeting(std::string bytes) { return Greeting().Reply(std::move(bytes)); }

Pop3Session& Pop3Session::Expect(std::string line) { return Start(LineMatch::Exact, std::move(line)); }

Pop3Session& Pop3Session::ExpectPrefix(std::string prefix) { return Start(LineMatch::Prefix, std::move(prefix)); }

Pop3Session& Pop3Session::ExpectAny() { return Start(LineMatch::Any, {}); }

Pop3Session& Pop3Session::Reply(std::string bytes) { return ReplyAfter(std::chrono::milliseconds{0}, std::move(bytes)); }

Pop3Session& Pop3Session::ReplyAfter(std::chrono::milliseconds pause, std::string bytes) {
  Last().reply.push_back(ReplyPart{pause, std::move(bytes)});
  return *this;
}

Pop3Session& Pop3Session::CutAfter(std::size_t count) {
  ScriptStep& step = Last();
  // `count` is what may still go out: parts of 5 and 4 bytes cut at 7 keep 5 and 2, and later
  // parts become empty but keep their pauses. Resizing before subtracting keeps the unsigned count
  // from wrapping.
  for (ReplyPart& part : step.reply) {
    if (part.bytes.size() > count) part.bytes.resize(count);
    count -= part.bytes.size();
  }
  step.end = StepEnd::Close;
  return *this;
}

Pop3Session& Pop3Session::Close() {
  Last().end = StepEnd::Close;
  return *this;
}

Pop3Session& Pop3Session::Reset() {
  Last().end = StepEnd::Reset;
  return *this;
}

bool Matches(const ScriptStep& step, const std::string& line) {
  switch (step.match) {
    case LineMatch::Exact:
      return line == step.text;
    case LineMatch::Prefix:
      return line.starts_with(step.text);
    case LineMatch::Any:
      return true;
    case LineMatch::None:
      // A greeting step reads nothing, so no line can satisfy it.
      break;
  }
  return false;
}
