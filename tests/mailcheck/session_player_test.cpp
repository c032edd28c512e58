// The in-process player of scripted dialogues answers as the loopback
// scripted server would.
#include "session_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Every receive until one gives no bytes; its result last, as "=<n>".
Lines Received(SessionPlayer& player) {
  Lines got;
  char buffer[1024];
  for (;;) {
    long n = player.Receive(buffer, sizeof buffer);
    if (n <= 0) {
      got.push_back("=" + std::to_string(n));
      return got;
    }
    got.emplace_back(buffer, std::size_t(n));
  }
}

TEST(SessionPlayerTest, RepliesFollowTheLinesTheClientSends) {
  SessionPlayer player(Pop3Session()
                           .Greeting("+OK ready\r\n")
                           .Expect("USER taro\r\n").Reply("+OK\r\n")
                           .ExpectPrefix("PASS ").Reply("+OK ").Reply("in\r\n")
                           .Expect("QUIT\r\n").Reply("+OK bye\r\n").Close());
  EXPECT_EQ(Received(player), (Lines{"+OK ready\r\n", "=-1"}));  // then it waits for a line
  player.Sent("USER ta");
  EXPECT_EQ(Received(player), (Lines{"=-1"}));
  player.Sent("ro\r\nPASS x\r\n");
  EXPECT_EQ(Received(player), (Lines{"+OK\r\n", "+OK ", "in\r\n", "=-1"}));  // one receive per part
  player.Sent("QUIT\r\n");
  EXPECT_EQ(Received(player), (Lines{"+OK bye\r\n", "=0"}));
  EXPECT_EQ(player.Lines(), (Lines{"USER taro\r\n", "PASS x\r\n", "QUIT\r\n"}));
  EXPECT_EQ(player.Failures(), Lines{});
}

TEST(SessionPlayerTest, AnUnexpectedLineIsAFailureAndTheServerCloses) {
  SessionPlayer player(Pop3Session().Greeting("+OK\r\n").Expect("STAT\r\n").Reply("+OK 0 0\r\n"));
  Received(player);
  player.Sent("LIST\r\n");
  EXPECT_EQ(Received(player), (Lines{"=0"}));
  EXPECT_EQ(player.Failures(), Lines{"expected \"STAT\r\n\", got \"LIST\r\n\""});
}

TEST(SessionPlayerTest, LinesBeyondTheScriptAreFailures) {
  SessionPlayer player(Pop3Session().Greeting("+OK\r\n"));
  Received(player);
  player.Sent("QUIT\r\n");
  EXPECT_EQ(Received(player), (Lines{"=-1"}));  // silent, as the script ended
  EXPECT_EQ(player.Failures(), Lines{"beyond the script: \"QUIT\r\n\""});
}

TEST(SessionPlayerTest, CutAndResetEndTheConnection) {
  SessionPlayer cut(Pop3Session().Greeting("+OK ready\r\n").CutAfter(3));
  EXPECT_EQ(Received(cut), (Lines{"+OK", "=0"}));
  SessionPlayer reset(Pop3Session().Greeting("+OK\r\n").Expect("STAT\r\n").Reset());
  Received(reset);
  reset.Sent("STAT\r\n");
  EXPECT_EQ(Received(reset), (Lines{"=-1"}));
  reset.Sent("QUIT\r\n");  // after the end nothing more is read
  EXPECT_EQ(reset.Lines(), Lines{"STAT\r\n"});
  EXPECT_EQ(reset.Failures(), Lines{});
}

}  // namespace
