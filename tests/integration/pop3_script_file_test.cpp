// Script files of the pop3_script_server command.
#include <gtest/gtest.h>

#include <sstream>

#include "pop3_script_server/pop3_script_file.h"

namespace {

using namespace std::chrono_literals;

// A parse error passes through as the exception of ReadScriptFile.
std::vector<Pop3Session> Read(const std::string& text) {
  std::istringstream in(text);
  return ReadScriptFile(in);
}

// CR LF and LF line ends, a comment and an empty line are mixed on purpose; none of them may add a
// step.
TEST(Pop3ScriptFile, InstructionsBecomeSteps) {
  const std::vector<Pop3Session> sessions = Read(
      "# two connections\r\n"
      "greeting +OK\r\n"
      "\n"
      "expect USER tester\n"
      "pause 250\n"
      "raw +O\n"
      "reply K \\x82\\xa0\\\\\n"
      "cut 4\n"
      "session\n"
      "prefix TOP \n"
      "any\n"
      "reset\n");
  ASSERT_EQ(sessions.size(), 2u);
  const std::vector<ScriptStep>& first = sessions[0].Steps();
  // Greeting and expect open a step; pause, raw, reply and cut add to the one that expect opened.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].match, LineMatch::None);
  EXPECT_EQ(first[0].reply.at(0).bytes, "+OK\r\n");
  EXPECT_EQ(first[1].match, LineMatch::Exact);
  EXPECT_EQ(first[1].text, "USER tester\r\n");
  // Cut 4 counts over both pieces: the two bytes of +O leave two for the reply, K and a space. The
  // step then closes.
  ASSERT_EQ(first[1].reply.size(), 2u);
  EXPECT_EQ(first[1].reply[0].pause, 250ms);
  EXPECT_EQ(first[1].reply[0].bytes, "+O");
  EXPECT_EQ(first[1].reply[1].pause, 0ms);
  EXPECT_EQ(first[1].reply[1].bytes, "K ");  // cut after four bytes of "+OK \x82\xa0\\\r\n"
  EXPECT_EQ(first[1].end, StepEnd::Close);

  const std::vector<ScriptStep>& second = sessions[1].Steps();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].match, LineMatch::Prefix);
  // The space at the end of the script line is kept, and no CR LF is added as it is for an exact
  // match.
  EXPECT_EQ(second[0].text, "TOP ");
  EXPECT_TRUE(Matches(second[0], "TOP 3 0\r\n"));
  EXPECT_FALSE(Matches(second[0], "STAT\r\n"));
  EXPECT_EQ(second[1].match, LineMatch::Any);
  EXPECT_EQ(second[1].end, StepEnd::Reset);
}

TEST(Pop3ScriptFile, ErrorsNameTheirLine) {
  const struct {
    const char* name;
    const char* script;
  } cases[] = {
      {"unknown instruction", "greeting +OK\nsend x\n"},
      {"reply before any step", "reply +OK\n"},
      {"bad escape", "greeting \\q\n"},
      {"short hex escape", "greeting \\x8\n"},
      {"pause without number", "greeting +OK\npause soon\n"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.script);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const std::runtime_error& error) {
      // Looks for the words alone, not for the right number.
      EXPECT_NE(std::string(error.what()).find("script line"), std::string::npos) << c.name;
    }
  }
}

}  // namespace
