// A step whose socket has nothing yet returns to the loop; the socket's
// readiness, or its reply deadline, runs it again, and nothing else starts
// a second check meanwhile.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "check_fixture.h"
#include "mailcheck/check_steps.h"
#include "platform/core/backend/backend.h"
#include "platform/core/net/winsock.h"
#include "platform/core/window/descriptor_watch.h"
#include "scripted_sockets.h"
#include "support/case_name.h"

namespace {

// A pipe whose bytes let the working connection's receives through.
class Gate {
 public:
  Gate() { EXPECT_EQ(pipe2(ends_, O_NONBLOCK | O_CLOEXEC), 0); }
  ~Gate() {
    close(ends_[0]);
    close(ends_[1]);
  }
  int ReadEnd() const { return ends_[0]; }
  void Open(int receives) {
    for (int i = 0; i < receives; ++i) ASSERT_EQ(write(ends_[1], "x", 1), 1);
  }

 private:
  int ends_[2] = {-1, -1};
};

class WaitingStepsTest : public CheckFixture {
 protected:
  // The probe connection answers; the working one is gated.
  void Script(StreamScript working) {
    working.gate = gate_.ReadEnd();
    sockets_.scripts = {StreamScript{}, std::move(working)};
  }
  void Start() {
    check_.host = "127.0.0.1";
    check_.user = "taro";
    check_.password = "secret";
    StartCheck(notifier_, TRIGGER_POLL);
  }
  // What the loop does without waiting: every posted message, and every
  // watch whose socket is ready, until neither is left.
  void Drain() {
    MSG msg;
    for (;;) {
      while (PeekNextMessage(&msg)) HandleMessage(&msg);
      RunReadyWatches();
      if (!PeekNextMessage(&msg)) return;
      HandleMessage(&msg);
    }
  }

  Gate gate_;
  ScriptedSockets sockets_;
};

struct WaitCase {
  const char* name;
  int receivesLetThrough;  // before the loop is left to itself
  const char* sentBeforeTheWait;
};

class StepThatMustWait : public WaitingStepsTest, public testing::WithParamInterface<WaitCase> {};

// Whatever step finds its reply missing, the chain stops there with the
// socket watched and the queue empty, and goes on once the socket is ready.
TEST_P(StepThatMustWait, ReturnsToTheLoopAndGoesOnWhenReady) {
  const WaitCase& c = GetParam();
  Script(Dialogue(LoggedIn().Expect("STAT\r\n").Reply("+OK 1 9\r\n")
                      .Expect("TOP 1 0\r\n").Reply(TopReply("From: a@x\r\nSubject: hi\r\n"))
                      .Expect("QUIT\r\n").Reply("+OK\r\n")));
  gate_.Open(c.receivesLetThrough);
  Start();
  Drain();
  EXPECT_EQ(check_.state, STATE_CHECKING);
  EXPECT_TRUE(DescriptorsWatched()) << "the step waits in the loop";
  ASSERT_EQ(sockets_.streams.size(), 2u);
  EXPECT_EQ(sockets_.streams[1]->sent, c.sentBeforeTheWait);

  gate_.Open(100);
  desktop_.RunUntilIdle();
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(check_.state, STATE_DONE);
  EXPECT_EQ(check_.messageCount, 1);
  EXPECT_FALSE(DescriptorsWatched());
}

INSTANTIATE_TEST_SUITE_P(Steps, StepThatMustWait,
                         testing::Values(WaitCase{"Greeting", 0, ""},
                                         WaitCase{"UserReply", 1, "USER taro\r\n"},
                                         WaitCase{"StatReply", 3, "USER taro\r\nPASS secret\r\nSTAT\r\n"},
                                         WaitCase{"HeaderBlock", 4,
                                                  "USER taro\r\nPASS secret\r\nSTAT\r\nTOP 1 0\r\n"},
                                         WaitCase{"QuitReply", 5,
                                                  "USER taro\r\nPASS secret\r\nSTAT\r\nTOP 1 0\r\nQUIT\r\n"}),
                         CaseName());

struct ConnectCase {
  const char* name;
  bool probeWaits;
  bool workingWaits;
};

class ConnectThatMustWait : public WaitingStepsTest, public testing::WithParamInterface<ConnectCase> {
 protected:
  // The connects wait on a gate of their own, the working connection's
  // receives are let through.
  void ScriptConnects() {
    const ConnectCase& c = GetParam();
    StreamScript probe, working = Dialogue(EmptyMailbox());
    if (c.probeWaits) probe.connectGate = connectGate_.ReadEnd();
    if (c.workingWaits) working.connectGate = connectGate_.ReadEnd();
    sockets_.scripts = {probe, working};
  }
  Gate connectGate_;
};

// A connect under way leaves the chain in the loop, the socket watched, and
// goes on once it has ended; the trace is as for a connect that came at once.
TEST_P(ConnectThatMustWait, ReturnsToTheLoopAndGoesOnOnceConnected) {
  ScriptConnects();
  Start();
  Drain();
  EXPECT_EQ(check_.state, STATE_CHECKING);
  EXPECT_TRUE(DescriptorsWatched()) << "the connect waits in the loop";
  EXPECT_EQ(log_.LogText().find("MAKE CONNECTION"), std::string::npos);

  connectGate_.Open(2);
  desktop_.RunUntilIdle();
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(check_.state, STATE_DONE);
  EXPECT_EQ(sockets_.streams.size(), 2u);
  EXPECT_TRUE(log_.LogText().starts_with("CREATE SOCKET\n\nMAKE CONNECTION\n\nRECV\n+OK")) << log_.LogText();
}

INSTANTIATE_TEST_SUITE_P(Connects, ConnectThatMustWait,
                         testing::Values(ConnectCase{"Probe", true, false}, ConnectCase{"Working", false, true},
                                         ConnectCase{"Both", true, true}),
                         CaseName());

// A connect that never ends fails at the Timeout, the probe's and then the
// working connection's, as a blocking connect did.
TEST_F(WaitingStepsTest, AConnectThatNeverEndsFailsAtTheTimeout) {
  SetSocketTimeout(1);
  Gate never;
  StreamScript probe, working;
  probe.connectGate = working.connectGate = never.ReadEnd();
  sockets_.scripts = {probe, working};
  Start();
  desktop_.RunUntilIdle();
  SetSocketTimeout(60);
  EXPECT_EQ(check_.error, CHECKERR_CONNECT);
  EXPECT_EQ(check_.state, STATE_NONE);
  EXPECT_EQ(log_.LogText(), "CREATE SOCKET\n\n");
  EXPECT_FALSE(DescriptorsWatched());
}

// A reply that comes in two parts with a wait between is traced as one.
TEST_F(WaitingStepsTest, AReplySplitByAWaitIsTracedOnce) {
  StreamScript split;
  split.chunks = {std::string("+OK re"), std::string("ady\r\n")};
  Script(split);
  gate_.Open(1);
  Start();
  Drain();
  EXPECT_TRUE(DescriptorsWatched());
  gate_.Open(100);
  desktop_.RunUntilIdle();
  EXPECT_TRUE(log_.LogText().starts_with("CREATE SOCKET\n\nMAKE CONNECTION\n\n"
                                         "RECV\n+OK ready\r\n-> 11/512bytes\n\n"
                                         "SEND\nUSER taro\r\n-> 11/11bytes\n\n"
                                         "RECV\n"))
      << log_.LogText();
}

// A reply that has come whole is taken in one receive, a header block of
// 12 KB too: six receives for the six replies of a one-message check.
TEST_F(WaitingStepsTest, AReplyThatHasComeTakesOneReceive) {
  std::string headers = "From: a@x\r\nSubject: hi\r\n";
  while (headers.size() < 12 * 1024) headers += "X-Padding: " + std::string(70, 'p') + "\r\n";
  Script(Dialogue(LoggedIn().Expect("STAT\r\n").Reply("+OK 1 12345\r\n")
                      .Expect("TOP 1 0\r\n").Reply(TopReply(headers))
                      .Expect("QUIT\r\n").Reply("+OK\r\n")));
  gate_.Open(6);
  Start();
  Drain();
  EXPECT_EQ(check_.state, STATE_DONE);
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(check_.messageCount, 1);
}

// With nothing coming, the reply deadline runs the step again, which then
// fails as a receive past the time-out does (and so does QUIT's after it).
TEST_F(WaitingStepsTest, TheDeadlineEndsTheWait) {
  SetSocketTimeout(1);
  Script(StreamScript{});
  Start();
  desktop_.RunUntilIdle();
  SetSocketTimeout(60);
  EXPECT_EQ(check_.error, CHECKERR_CONNECT);
  EXPECT_EQ(check_.failure, "RECEIVE AFTER CONNECT");
  EXPECT_EQ(check_.state, STATE_NONE);
  EXPECT_FALSE(DescriptorsWatched());
}

// Starts that come while the check waits start nothing: one connection,
// the first trigger, one end.
TEST_F(WaitingStepsTest, ACommandMidCheckStartsNoSecondCheck) {
  Script(Dialogue(EmptyMailbox()));
  Start();
  Drain();
  ASSERT_EQ(check_.state, STATE_CHECKING);
  StartCheck(notifier_, TRIGGER_OPEN);
  PostMessage(notifier_, PM_CONNECT, 0, 0);
  Drain();
  EXPECT_EQ(sockets_.streams.size(), 2u) << "the probe and the one working connection";
  EXPECT_EQ(check_.trigger, TRIGGER_POLL);
  gate_.Open(100);
  desktop_.RunUntilIdle();
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(sockets_.streams.size(), 2u);
  EXPECT_EQ(OutsideCalls.captions.size(), 1u) << "one check ended";
}

// Ending the program while the check waits closes the connection at once.
TEST_F(WaitingStepsTest, EndingTheProgramMidCheckClosesTheConnection) {
  Script(Dialogue(EmptyMailbox()));
  Start();
  Drain();
  ASSERT_EQ(check_.state, STATE_CHECKING);
  EndCheckByUser(&check_);
  EXPECT_EQ(check_.serverSocket, INVALID_SOCKET);
  EXPECT_FALSE(DescriptorsWatched()) << "the watch went with the socket";
  EXPECT_NE(check_.state, STATE_CHECKING);
  EXPECT_TRUE(log_.LogText().ends_with("RECV\nERR: CHECK ENDED BY THE USER\n")) << log_.LogText();
}

}  // namespace
