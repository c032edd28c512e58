// A command line goes out whole, traced once, and the step after it follows;
// what the connection does not take at once goes out as it can, the loop
// serving everything else meanwhile, and a connection that takes nothing
// fails the send at the command's deadline.
#include "mailcheck/command_send.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "check_fixture.h"
#include "mailcheck/check_steps.h"
#include "platform/core/backend/backend.h"
#include "platform/core/net/winsock.h"
#include "platform/core/window/descriptor_watch.h"
#include "platform/core/window/loop_wake.h"
#include "resources/texts.h"
#include "scripted_sockets.h"

namespace {

constexpr UINT kNextStep = PM_RECV_USER;

class CommandSendTest : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    ASSERT_EQ(pipe2(gate_, O_NONBLOCK | O_CLOEXEC), 0);
  }
  void TearDown() override {
    if (check_.serverSocket != INVALID_SOCKET) closesocket(check_.serverSocket);
    close(gate_[0]);
    close(gate_[1]);
    SetSocketTimeout(60);
    CheckFixture::TearDown();
  }

  // A connection that takes `part` bytes a send, one send a byte of the gate.
  void Connect(std::size_t part = std::size_t(-1), bool gated = false) {
    StreamScript script;
    script.sendPart = part;
    if (gated) script.sendGate = gate_[0];
    sockets_.scripts.push_back(script);
    check_.serverSocket = socket(AF_INET, SOCK_STREAM, 0);
  }
  void LetThrough(int sends) {
    for (int i = 0; i < sends; ++i) ASSERT_EQ(write(gate_[1], "x", 1), 1);
  }
  // Runs the rest of the send, waiting in the loop as the notifier does,
  // until another step is posted: that step, 0 when none comes.
  UINT StepAfterTheSend() {
    for (;;) {
      MSG msg;
      while (PeekNextMessage(&msg)) {
        if (msg.message != PM_SEND_REST) return msg.message;
        HandleMessage(&msg);
      }
      if (!DescriptorsWatched()) return 0;
      WaitForInputOrWake(-1);
    }
  }
  const std::string& Sent() const { return sockets_.streams.back()->sent; }

  ScriptedSockets sockets_;
  int gate_[2] = {-1, -1};
};

TEST_F(CommandSendTest, TracesTheCommandAndTheCountsThenPostsTheNextStep) {
  Connect();
  SendCommand(notifier_, &check_, "USER taro\r\n", "USER taro\r\n", kNextStep);
  EXPECT_EQ(StepAfterTheSend(), kNextStep);
  EXPECT_EQ(Sent(), "USER taro\r\n");
  EXPECT_EQ(log_.LogText(), "SEND\nUSER taro\r\n-> 11/11bytes\n\n");
}

TEST_F(CommandSendTest, PassCommandIsMaskedInTheLogButSentWhole) {
  Connect();
  const std::string pass = "PASS " + std::string(200, 's') + "\r\n";
  SendCommand(notifier_, &check_, pass, pass, kNextStep);
  EXPECT_EQ(StepAfterTheSend(), kNextStep);
  EXPECT_EQ(Sent(), pass);
  EXPECT_EQ(log_.LogText(), std::string("SEND\n") + texts::kMaskedPassLine + "-> 207/207bytes\n\n");
  EXPECT_EQ(std::string(texts::kMaskedPassLine).size(), 25u);
  EXPECT_EQ(log_.LogText().find("sss"), std::string::npos);
}

// Taken four bytes at a time, with a wait in the loop before each part: the
// step is not posted before the last part, and the trace shows one send.
TEST_F(CommandSendTest, ACommandTakenInPartsWaitsInTheLoopBetweenThem) {
  Connect(4, true);
  LetThrough(1);
  SendCommand(notifier_, &check_, "USER taro\r\n", "USER taro\r\n", kNextStep);
  MSG msg;
  EXPECT_FALSE(PeekNextMessage(&msg)) << "nothing posted while the rest waits";
  EXPECT_TRUE(DescriptorsWatched());
  EXPECT_EQ(Sent(), "USER");
  EXPECT_EQ(log_.LogText(), "SEND\nUSER taro\r\n");
  LetThrough(2);
  EXPECT_EQ(StepAfterTheSend(), kNextStep);
  EXPECT_EQ(Sent(), "USER taro\r\n");
  EXPECT_EQ(log_.LogText(), "SEND\nUSER taro\r\n-> 11/11bytes\n\n");
  EXPECT_FALSE(DescriptorsWatched());
}

// As a send blocked for the whole Timeout did: -1 in the trace, and the
// step after it goes on (and finds the connection dead).
TEST_F(CommandSendTest, AConnectionThatTakesNothingFailsTheSendAtItsDeadline) {
  SetSocketTimeout(1);
  Connect(std::size_t(-1), true);
  SendCommand(notifier_, &check_, "STAT\r\n", "STAT\r\n", kNextStep);
  EXPECT_TRUE(DescriptorsWatched());
  EXPECT_EQ(StepAfterTheSend(), kNextStep);
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(log_.LogText(), "SEND\nSTAT\r\n-> -1/6bytes\n\n");
}

}  // namespace
