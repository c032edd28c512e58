// The fast check ([Network] FastCheck 1) against the scripted server: what it
// asks for each capability the server lists, what it reuses by unique id,
// and that no misbehaving reply gives a list other than the plain check's.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "mailcheck/fast_check.h"
#include "mailcheck/uidl_listing.h"
#include "platform/core/store/profile.h"
#include "pop3_script_server/pop3_script_server.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

constexpr char kUidlAndPipelining[] = "+OK Capability list follows\r\nTOP\r\nUIDL\r\nPIPELINING\r\n.\r\n";
constexpr char kUidlOnly[] = "+OK\r\nTOP\r\nUIDL\r\nUSER\r\n.\r\n";
constexpr char kPipeliningOnly[] = "+OK\r\nPIPELINING\r\nTOP\r\n.\r\n";

std::string Headers(int n) {
  const std::string number = std::to_string(n);
  return "From: Sender " + number + " <s" + number + "@example.jp>\r\nSubject: subject " + number +
         "\r\nMessage-Id: <" + number + "@example.jp>\r\n";
}

std::string Stat(int count, int size) { return "+OK " + std::to_string(count) + " " + std::to_string(size) + "\r\n"; }
std::string Stat(int count) { return Stat(count, count * 100); }

std::string Listing(const Lines& lines) {
  std::string reply = "+OK\r\n";
  for (const std::string& line : lines) reply += line + "\r\n";
  return reply + ".\r\n";
}

// Logged in, CAPA answered, STAT answered with `count` (and `size`).
Pop3Session Capa(const std::string& capabilities, int count, int size) {
  return LoggedIn().Expect("CAPA\r\n").Reply(capabilities).Expect("STAT\r\n").Reply(Stat(count, size));
}
Pop3Session Capa(const std::string& capabilities, int count) { return Capa(capabilities, count, count * 100); }

// TOP for each message number, answered with its headers, then QUIT.
Pop3Session& Tops(Pop3Session& session, const std::vector<int>& numbers) {
  for (int n : numbers) session.Expect("TOP " + std::to_string(n) + " 0\r\n").Reply(TopReply(Headers(n)));
  return session.Expect("QUIT\r\n").Reply("+OK bye\r\n");
}

class FastCheckTest : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    Settings.FastCheck = 1;
  }
  void TearDown() override {
    SetSocketTimeout(60);
    CheckFixture::TearDown();
  }
  // One server for the test's checks, a session for each check in order (the
  // port names the server, so its checks share their cache).
  void Serve(std::vector<Pop3Session> sessions) {
    server_ = std::make_unique<Pop3ScriptServer>(std::move(sessions));
    Settings.Port = server_->Port();
  }
  // Runs the next polling check; its list.
  Lines Check() {
    OutsideCalls.listed.clear();
    RunCheck(TRIGGER_POLL);
    return Listed();
  }
  std::unique_ptr<Pop3ScriptServer> server_;
  static Lines Listed() {
    Lines lines;
    for (const auto& entry : OutsideCalls.listed) {
      lines.push_back(std::to_string(entry->index + 1) + " " + entry->name.value_or("-") + " " +
                      entry->address.value_or("-") + " " + entry->subject.value_or("-"));
    }
    return lines;
  }
  // The list of messages 1..count as the plain check shows them.
  static Lines Expected(const std::vector<int>& headersOf) {
    Lines lines;
    for (std::size_t i = 0; i < headersOf.size(); ++i) {
      const std::string n = std::to_string(headersOf[i]);
      lines.push_back(std::to_string(i + 1) + " Sender " + n + " s" + n + "@example.jp subject " + n);
    }
    return lines;
  }
  // How many SEND entries of the log carry TOP commands, and the most in one.
  std::pair<int, int> TopSends() const {
    const std::string text = log_.LogText();
    int sends = 0, most = 0;
    for (std::size_t at = text.find("SEND\nTOP "); at != std::string::npos; at = text.find("SEND\nTOP ", at + 1)) {
      std::size_t end = text.find("-> ", at);
      int commands = 0;
      for (std::size_t top = text.find("TOP ", at); top < end; top = text.find("TOP ", top + 1)) ++commands;
      ++sends;
      most = std::max(most, commands);
    }
    return {sends, most};
  }
};

TEST_F(FastCheckTest, UidlWithoutPipeliningAsksTopOneByOneAndOnlyForUnknownIds) {
  Pop3Session first = Capa(kUidlOnly, 3);
  first.Expect("UIDL\r\n").Reply(Listing({"1 id-a", "2 id-b", "3 id-c"}));
  Tops(first, {1, 2, 3});
  // Message 1 is gone and a new one came (the size stays): the last id tells,
  // and only the new message is asked for.
  Pop3Session second = Capa(kUidlOnly, 3);
  second.Expect("UIDL 3\r\n").Reply("+OK 3 id-d\r\n").Expect("UIDL\r\n").Reply(Listing({"3 id-d", "1 id-b", "2 id-c"}));
  second.Expect("TOP 3 0\r\n").Reply(TopReply(Headers(4))).Expect("QUIT\r\n").Reply("+OK bye\r\n");
  Serve({first, second});

  EXPECT_EQ(Check(), Expected({1, 2, 3}));
  EXPECT_EQ(TopSends(), std::make_pair(3, 1));
  EXPECT_EQ(check_.newMailCount, 3);

  // A reused result takes the alias the sender has now, in its width too.
  const std::string alias = "Jiro Yamada of Example";
  WritePrivateProfileString("Alias", "s2@example.jp", alias.c_str(), ProfilePath);
  Lines expected = Expected({2, 3, 4});
  expected[0] = "1 " + alias + " s2@example.jp subject 2";
  EXPECT_EQ(Check(), expected);
  EXPECT_EQ(check_.newMailCount, 1);
  EXPECT_EQ(check_.topIndex, 3);
  EXPECT_EQ(check_.nameWidth, int(alias.size()));
  EXPECT_EQ(check_.subjectWidth, 9);
  EXPECT_EQ(TopSends(), std::make_pair(4, 1));
  EXPECT_EQ(server_->Failures(), Lines{});
}

TEST_F(FastCheckTest, PipeliningWithoutUidlSendsTheTopsInOneBatchEveryTime) {
  Pop3Session first = Capa(kPipeliningOnly, 3);
  Pop3Session second = Capa(kPipeliningOnly, 3);
  Serve({Tops(first, {1, 2, 3}), Tops(second, {1, 2, 3})});
  EXPECT_EQ(Check(), Expected({1, 2, 3}));
  EXPECT_EQ(Check(), Expected({1, 2, 3}));
  EXPECT_EQ(TopSends(), std::make_pair(2, 3));
  EXPECT_EQ(server_->Failures(), Lines{});
}

TEST_F(FastCheckTest, ManyTopsGoInBoundedBatchesAndComeBackInOrder) {
  constexpr int kCount = 150;
  std::vector<int> all;
  Lines ids;
  for (int n = 1; n <= kCount; ++n) {
    all.push_back(n);
    ids.push_back(std::to_string(n) + " uid" + std::to_string(n));
  }
  Pop3Session first = Capa(kUidlAndPipelining, kCount);
  first.Expect("UIDL\r\n").Reply(Listing(ids));
  // Unchanged: the last id alone.
  Pop3Session poll = Capa(kUidlAndPipelining, kCount);
  poll.Expect("UIDL 150\r\n").Reply("+OK 150 uid150\r\n").Expect("QUIT\r\n").Reply("+OK\r\n");
  Serve({Tops(first, all), poll});

  EXPECT_EQ(Check(), Expected(all));
  auto [sends, most] = TopSends();
  EXPECT_EQ(most, int(kTopsInFlight));
  EXPECT_GE(sends, 3);
  EXPECT_EQ(Check(), Expected(all));
  EXPECT_EQ(check_.newMailCount, 0);
  EXPECT_EQ(TopSends().first, sends);
  EXPECT_EQ(server_->Failures(), Lines{});
}

// A server that refuses CAPA may still list UIDL: it is asked once, used
// when it answers, and the TOPs go one at a time without PIPELINING.
TEST_F(FastCheckTest, CapaRefusedStillTriesUidlOnceWithoutPipelining) {
  constexpr char kRefused[] = "-ERR unknown command\r\n";
  struct Case {
    const char* name;
    Pop3Session session;
    Lines list;
  };
  // Each STAT gives another size, so that each check lists.
  const auto uidl = [&](int size, const char* listing) {
    return LoggedIn().Expect("CAPA\r\n").Reply(kRefused).Expect("STAT\r\n").Reply(Stat(2, size)).Expect(
        "UIDL\r\n").Reply(listing);
  };
  const std::string listing = Listing({"1 id-a", "2 id-b"});
  Pop3Session first = uidl(200, listing.c_str());
  Pop3Session warm = uidl(201, listing.c_str());
  Pop3Session refused = uidl(202, "-ERR no UIDL here\r\n");
  std::vector<Case> cases = {
      {"first check: every TOP", Tops(first, {1, 2}), Expected({1, 2})},
      {"known ids: no TOP", warm.Expect("QUIT\r\n").Reply("+OK bye\r\n"), Expected({1, 2})},
      {"UIDL refused too: every TOP", Tops(refused, {1, 2}), Expected({1, 2})},
  };
  std::vector<Pop3Session> sessions;
  for (const Case& c : cases) sessions.push_back(c.session);
  Serve(sessions);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Check(), c.list);
    EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  }
  EXPECT_EQ(server_->Failures(), Lines{});
  EXPECT_EQ(TopSends(), std::make_pair(4, 1)) << "one TOP a send: no pipelining without CAPA";
  // The refusal is in the log as it came.
  EXPECT_NE(log_.LogText().find("SEND\nCAPA\r\n-> 6/6bytes\n\nRECV (Multi Line)\r\n-ERR unknown command\r\n"),
            std::string::npos);
}

// What the fast check asks once a good check has kept the mailbox's ids,
// count and size, and what the scripted server must see for each answer.
// An unchanged STAT asks only the last message's id; anything else, or an
// answer that is not the kept id, gives the full listing and the TOPs it
// calls for. A CAPA refused or left unanswered (the late reply would read
// as an empty mailbox) still tries UIDL, on a new connection for the latter.
TEST_F(FastCheckTest, DecisionsAfterAGoodCheckAndTheCommandsTheServerSees) {
  SetSocketTimeout(1);
  struct Exchange {
    std::string command;  // without its CR LF
    std::string reply;    // empty: none in time
  };
  using Connection = std::vector<Exchange>;  // after USER and PASS
  struct Case {
    const char* name;
    std::vector<Connection> connections;
    Lines list;
    int newMail = 0;
  };
  const std::string abc = Listing({"1 id-a", "2 id-b", "3 id-c"});
  const std::string capa = kUidlAndPipelining;
  const std::string stat = "+OK 3 300\r\n";
  const Case cases[] = {
      {"unchanged: the last id only",
       {{{"CAPA", capa}, {"STAT", stat}, {"UIDL 3", "+OK 3 id-c\r\n"}, {"QUIT", "+OK\r\n"}}},
       Expected({1, 2, 3})},
      {"CAPA refused, unchanged: the last id only",
       {{{"CAPA", "-ERR what\r\n"}, {"STAT", stat}, {"UIDL 3", "+OK 3 id-c\r\n"}, {"QUIT", "+OK\r\n"}}},
       Expected({1, 2, 3})},
      {"CAPA silent: a new connection without CAPA",
       {{{"CAPA", ""}},
        {{"STAT", stat}, {"UIDL 3", "+OK 3 id-c\r\n"}, {"QUIT", "+OK\r\n"}}},
       Expected({1, 2, 3})},
      {"same count, another last id: the listing",
       {{{"CAPA", capa}, {"STAT", stat}, {"UIDL 3", "+OK 3 id-d\r\n"},
         {"UIDL", Listing({"1 id-b", "2 id-c", "3 id-d"})}, {"TOP 3 0", TopReply(Headers(4))}, {"QUIT", "+OK\r\n"}}},
       Expected({2, 3, 4}), 1},
      {"another size: the listing",
       {{{"CAPA", capa}, {"STAT", "+OK 3 301\r\n"}, {"UIDL", abc}, {"QUIT", "+OK\r\n"}}},
       Expected({1, 2, 3})},
      {"a size that is not a number: the listing",
       {{{"CAPA", capa}, {"STAT", "+OK 3\r\n"}, {"UIDL", abc}, {"QUIT", "+OK\r\n"}}},
       Expected({1, 2, 3})},
      {"shorter: the listing",
       {{{"CAPA", capa}, {"STAT", "+OK 2 200\r\n"}, {"UIDL", Listing({"1 id-b", "2 id-c"})}, {"QUIT", "+OK\r\n"}}},
       Expected({2, 3})},
      {"longer: the listing and the new TOP",
       {{{"CAPA", capa}, {"STAT", "+OK 4 400\r\n"}, {"UIDL", Listing({"1 id-a", "2 id-b", "3 id-c", "4 id-d"})},
         {"TOP 4 0", TopReply(Headers(4))}, {"QUIT", "+OK\r\n"}}},
       Expected({1, 2, 3, 4}), 1},
      {"UIDL 3 refused: the listing",
       {{{"CAPA", capa}, {"STAT", stat}, {"UIDL 3", "-ERR no\r\n"}, {"UIDL", abc}, {"QUIT", "+OK\r\n"}}},
       Expected({1, 2, 3})},
      {"UIDL 3 answered for another number: the listing",
       {{{"CAPA", capa}, {"STAT", stat}, {"UIDL 3", "+OK 2 id-c\r\n"}, {"UIDL", abc}, {"QUIT", "+OK\r\n"}}},
       Expected({1, 2, 3})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pop3Session warm = Capa(kUidlAndPipelining, 3);
    warm.Expect("UIDL\r\n").Reply(abc);
    std::vector<Pop3Session> sessions{Tops(warm, {1, 2, 3})};
    Lines commands;
    for (const Connection& connection : c.connections) {
      Pop3Session session = LoggedIn();
      commands.insert(commands.end(), {"USER taro\r\n", "PASS secret\r\n"});
      for (const Exchange& e : connection) {
        session.Expect(e.command + "\r\n");
        commands.push_back(e.command + "\r\n");
        // The late reply to a silent CAPA, were it ever read, would make STAT's count 0.
        if (e.reply.empty()) session.ReplyAfter(1500ms, "+OK\r\n.\r\n");
        else session.Reply(e.reply);
      }
      sessions.push_back(session);
    }
    Serve(sessions);
    ASSERT_EQ(Check(), Expected({1, 2, 3}));
    const std::size_t warmLines = server_->Lines().size();

    EXPECT_EQ(Check(), c.list);
    EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
    EXPECT_EQ(check_.newMailCount, c.newMail);
    const Lines seen = server_->Lines();
    EXPECT_EQ(Lines(seen.begin() + std::ptrdiff_t(warmLines), seen.end()), commands);
    EXPECT_EQ(server_->Failures(), Lines{});
  }
}

// After a CAPA left unanswered the check goes on over a new connection, the
// TOPs one at a time; later checks of that server ask no CAPA.
TEST_F(FastCheckTest, ServerThatLeftCapaUnansweredIsNotAskedItAgain) {
  SetSocketTimeout(1);
  Pop3Session without = LoggedIn().Expect("STAT\r\n").Reply(Stat(2));
  without.Expect("UIDL\r\n").Reply(Listing({"1 id-a", "2 id-b"}));
  Pop3Session later = LoggedIn().Expect("STAT\r\n").Reply(Stat(2));
  later.Expect("UIDL 2\r\n").Reply("+OK 2 id-b\r\n").Expect("QUIT\r\n").Reply("+OK\r\n");
  Serve({LoggedIn().Expect("CAPA\r\n"), Tops(without, {1, 2}), later});
  EXPECT_EQ(Check(), Expected({1, 2}));
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(TopSends(), std::make_pair(2, 1));
  EXPECT_NE(log_.LogText().find("RECV (Multi Line)\r\nERR: NO REPLY TO CAPA, NEW CONNECTION WITHOUT IT\n"
                                "CLOSE SOCKET\n\nCREATE SOCKET\n\nMAKE CONNECTION\n\n"),
            std::string::npos)
      << log_.LogText();
  EXPECT_EQ(Check(), Expected({1, 2}));
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(server_->Failures(), Lines{});
  EXPECT_EQ(server_->SessionsPlayed(), 3);
}

// A listing longer than its room counts as none, whatever its first lines
// list: the plain steps follow, in step with the server.
std::string OverlongCapabilities() {
  std::string reply = "+OK\r\nUIDL\r\nPIPELINING\r\n";
  while (reply.size() <= 64 * 1024) reply += "X-PADDING " + std::string(60, 'p') + "\r\n";
  return reply + ".\r\n";
}

TEST_F(FastCheckTest, CapaListingWithoutUidlGivesThePlainConversation) {
  const std::string replies[] = {"+OK\r\nTOP\r\nUSER\r\nSASL PLAIN\r\n.\r\n", "+OK\r\nUIDL\nPIPELINING\r\n.\r\n",
                                 OverlongCapabilities()};
  std::vector<Pop3Session> sessions;
  for (const std::string& reply : replies) {
    Pop3Session session = Capa(reply, 2);
    sessions.push_back(Tops(session, {1, 2}));
  }
  Serve(sessions);
  for (const std::string& reply : replies) {
    SCOPED_TRACE(reply.substr(0, 40));
    EXPECT_EQ(Check(), Expected({1, 2}));
    EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  }
  EXPECT_EQ(server_->Failures(), Lines{});
  EXPECT_EQ(TopSends(), std::make_pair(6, 1));
}

// A listing the check cannot trust gives no ids: every message gets a TOP,
// and a warm cache is not used.
TEST_F(FastCheckTest, MisbehavingUidlListingFallsBackToTopForEveryMessage) {
  struct Case {
    const char* name;
    std::string reply;
  };
  const Case cases[] = {
      {"a number missing", Listing({"1 id-a", "3 id-b"})},
      {"a number repeated", Listing({"1 id-a", "1 id-b"})},
      {"an empty id", Listing({"1 id-a", "2 "})},
      {"an id of 71 bytes", Listing({"1 id-a", "2 " + std::string(71, 'b')})},
      {"an id with a byte outside 0x21-0x7E", Listing({"1 id-a", "2 id\x80"})},
      {"fewer than STAT", Listing({"1 id-a"})},
      {"more than STAT", Listing({"1 id-a", "2 id-b", "3 id-c"})},
      {"the same id twice", Listing({"1 id-a", "2 id-a"})},
      {"refused", "-ERR no ids today\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pop3Session warm = Capa(kUidlAndPipelining, 2);
    warm.Expect("UIDL\r\n").Reply(Listing({"1 id-a", "2 id-b"}));
    // The server now lists badly and holds other messages.
    Pop3Session bad = Capa(kUidlAndPipelining, 2, 201);
    bad.Expect("UIDL\r\n").Reply(c.reply);
    bad.Expect("TOP 1 0\r\n").Reply(TopReply(Headers(7)));
    bad.Expect("TOP 2 0\r\n").Reply(TopReply(Headers(8)));
    bad.Expect("QUIT\r\n").Reply("+OK\r\n");
    Serve({Tops(warm, {1, 2}), bad});
    ASSERT_EQ(Check(), Expected({1, 2}));
    EXPECT_EQ(Check(), Expected({7, 8}));
    EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
    EXPECT_EQ(server_->Failures(), Lines{});
  }
}

// A large mailbox of long ids lists more than any fixed room would hold
// (here 4.8 MB); the listing is read whole and the check goes on to TOP.
TEST_F(FastCheckTest, ListingOfALargeMailboxWithLongIdsIsReadWhole) {
  constexpr int kMessages = 60000;
  Lines ids;
  for (int n = 1; n <= kMessages; ++n) {
    std::string id = std::to_string(n);
    ids.push_back(id + " " + id + std::string(kLongestUniqueId - id.size(), 'x'));
  }
  Pop3Session session = Capa(kUidlOnly, kMessages);
  session.Expect("UIDL\r\n").Reply(Listing(ids));
  session.Expect("TOP 1 0\r\n").Reply("-ERR enough\r\n").Expect("QUIT\r\n").Reply("+OK\r\n");
  Serve({session});
  Check();
  // The refused TOP ends the check, as in the plain check; the listing did not.
  EXPECT_EQ(check_.failure, "RECEIVE AFTER TOP");
  EXPECT_EQ(server_->Failures(), Lines{});
}

TEST_F(FastCheckTest, PipelinedReplyCutInTheMiddleFailsTheCheckAndKeepsTheLastGoodCache) {
  Pop3Session warm = Capa(kUidlAndPipelining, 1);
  warm.Expect("UIDL\r\n").Reply(Listing({"1 id-a"}));
  Pop3Session cut = Capa(kUidlAndPipelining, 4);
  cut.Expect("UIDL\r\n").Reply(Listing({"1 id-a", "2 id-b", "3 id-c", "4 id-d"}));
  cut.Expect("TOP 2 0\r\n").Reply(TopReply(Headers(2)));
  cut.Expect("TOP 3 0\r\n").Reply(TopReply(Headers(3))).CutAfter(30);
  // The failed check taught nothing: message 2 is asked for again.
  Pop3Session after = Capa(kUidlAndPipelining, 2);
  after.Expect("UIDL\r\n").Reply(Listing({"1 id-a", "2 id-b"}));
  Serve({Tops(warm, {1}), cut, Tops(after, {2})});

  ASSERT_EQ(Check(), Expected({1}));
  EXPECT_EQ(Check(), Lines{});
  EXPECT_EQ(check_.error, CHECKERR_TRANSACTION);
  EXPECT_EQ(check_.failure, "RECEIVE AFTER TOP");
  EXPECT_EQ(check_.state, STATE_NONE);
  EXPECT_EQ(OutsideCalls.placements, 1);  // the first check's only
  EXPECT_EQ(Check(), Expected({1, 2}));
  ASSERT_TRUE(check_.lastCheckHeaders);
  EXPECT_EQ(check_.lastCheckHeaders->Size(), 2u);
}

// A reply short of its block puts the pipelined replies out of step: the
// next message's headers would be read for it. The last reply is then never
// complete, and the check fails without a list instead of giving a wrong one.
TEST_F(FastCheckTest, PipelinedRepliesOutOfStepGiveNoList) {
  SetSocketTimeout(1);
  Pop3Session session = Capa(kPipeliningOnly, 3);
  session.Expect("TOP 1 0\r\n").Reply(TopReply(Headers(1)));
  session.Expect("TOP 2 0\r\n").Reply("+OK\r\n");
  session.Expect("TOP 3 0\r\n").Reply(TopReply(Headers(3)));
  session.Expect("QUIT\r\n").Reply("+OK\r\n");
  Serve({session});
  EXPECT_EQ(Check(), Lines{});
  EXPECT_EQ(check_.failure, "RECEIVE AFTER TOP");
  EXPECT_EQ(check_.state, STATE_NONE);
  EXPECT_EQ(OutsideCalls.placements, 0);
  EXPECT_FALSE(check_.lastCheckHeaders);
}

// One extra TOP reply puts every later reply one message off, up to QUIT,
// whose answer would be the status line of the last reply. The check that
// meets it fails out of step and keeps nothing; the next shows the true list.
TEST_F(FastCheckTest, ExtraTopReplyFailsTheCheckOutOfStepAndIsNeverKept) {
  struct Case {
    const char* name;
    int fastCheck;
    const char* capabilities;
  };
  const Case cases[] = {
      {"pipelined", 1, kUidlAndPipelining}, {"one by one", 1, kUidlOnly}, {"plain", 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.FastCheck = c.fastCheck;
    // Logged in and told `count` messages with ids id-1.., then TOP for each
    // message from `firstTop` on; message 2's TOP gets one reply too many.
    auto session = [&](int count, int firstTop, bool extra) {
      Pop3Session s = c.capabilities ? Capa(c.capabilities, count) : LoggedIn().Expect("STAT\r\n").Reply(Stat(count));
      Lines ids;
      for (int n = 1; n <= count; ++n) ids.push_back(std::to_string(n) + " id-" + std::to_string(n));
      if (c.capabilities) s.Expect("UIDL\r\n").Reply(Listing(ids));
      for (int n = c.capabilities ? firstTop : 1; n <= count; ++n) {
        std::string reply = TopReply(Headers(n));
        if (extra && n == 2) reply += TopReply(Headers(9));
        s.Expect("TOP " + std::to_string(n) + " 0\r\n").Reply(reply);
      }
      return s.Expect("QUIT\r\n").Reply("+OK bye\r\n");
    };
    Serve({session(1, 1, false), session(3, 2, true), session(3, 2, false)});
    ASSERT_EQ(Check(), Expected({1}));
    const std::string kept = check_.lastCheckHeaders ? check_.lastCheckHeaders->Serialize() : "";
    const std::size_t logBefore = log_.LogText().size();

    EXPECT_EQ(Check(), Lines{});
    EXPECT_EQ(check_.error, CHECKERR_TRANSACTION);
    EXPECT_EQ(check_.failure, "OUT OF STEP");
    EXPECT_EQ(check_.state, STATE_NONE);
    EXPECT_NE(log_.LogText().find("ERR: OUT OF STEP\n", logBefore), std::string::npos);
    EXPECT_EQ(check_.lastCheckHeaders ? check_.lastCheckHeaders->Serialize() : "", kept);

    EXPECT_EQ(Check(), Expected({1, 2, 3}));
    EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
    EXPECT_EQ(check_.newMailCount, 2);
  }
}

TEST_F(FastCheckTest, CacheServesOnlyTheSameServerUserAndSpoolCode) {
  Pop3Session warm = Capa(kUidlOnly, 1);
  warm.Expect("UIDL\r\n").Reply(Listing({"1 id-a"}));
  Pop3Session otherSpool = Capa(kUidlOnly, 1);
  otherSpool.Expect("UIDL\r\n").Reply(Listing({"1 id-a"}));
  Serve({Tops(warm, {1}), Tops(otherSpool, {1})});
  ASSERT_EQ(Check(), Expected({1}));
  Settings.SpoolCode = 3;
  EXPECT_EQ(Check(), Expected({1}));
  EXPECT_EQ(server_->Failures(), Lines{});

  // Another port is another server, where the same id names another message.
  Pop3Session other = Capa(kUidlOnly, 1);
  other.Expect("UIDL\r\n").Reply(Listing({"1 id-a"}));
  other.Expect("TOP 1 0\r\n").Reply(TopReply(Headers(5))).Expect("QUIT\r\n").Reply("+OK\r\n");
  Serve({other});
  EXPECT_EQ(Check(), Expected({5}));
  EXPECT_EQ(server_->Failures(), Lines{});
}

// No listing waits beyond its Timeout. A CAPA reply cut short there goes on
// over a new connection without CAPA: what came late could not be told from
// the next reply.
TEST_F(FastCheckTest, EveryListingReplyHasItsTimeout) {
  SetSocketTimeout(1);
  struct Case {
    const char* name;
    std::vector<Pop3Session> sessions;
    std::string failure;
    int state;
  };
  const auto quit = [](Pop3Session session) { return session.Expect("QUIT\r\n").Reply("+OK\r\n"); };
  Case cases[] = {
      {"CAPA", {LoggedIn().Expect("CAPA\r\n").Reply("+OK\r\nUIDL\r\n"), EmptyMailbox()}, "", STATE_DONE},
      {"UIDL", {quit(Capa(kUidlOnly, 2).Expect("UIDL\r\n").Reply("+OK\r\n1 a\r\n"))}, "RECEIVE AFTER UIDL", STATE_NONE},
      {"pipelined TOP",
       {quit(Capa(kPipeliningOnly, 2).Expect("TOP 1 0\r\n").Reply(TopReply(Headers(1))).Expect("TOP 2 0\r\n"))},
       "RECEIVE AFTER TOP", STATE_NONE},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Serve(c.sessions);
    const auto start = std::chrono::steady_clock::now();
    RunCheck(TRIGGER_POLL);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3000ms);
    EXPECT_EQ(check_.failure, c.failure);
    EXPECT_EQ(check_.state, c.state);
    EXPECT_EQ(server_->Failures(), Lines{});
    EXPECT_EQ(server_->SessionsPlayed(), int(c.sessions.size()));
  }
}

TEST_F(FastCheckTest, TraceLogShowsCapaUidlAndEveryBatchInOrderWithPassMasked) {
  const std::string block = TopReply(Headers(2));
  const std::string capa = "+OK\r\nUIDL\r\nPIPELINING\r\n.\r\n";
  const std::string uidl = Listing({"1 id-a", "2 id-b"});
  Pop3Session warm = Capa(kUidlOnly, 1);
  warm.Expect("UIDL\r\n").Reply(Listing({"1 id-a"}));
  Pop3Session session = LoggedIn().Expect("CAPA\r\n").Reply(capa).Expect("STAT\r\n").Reply("+OK 2 200\r\n");
  session.Expect("UIDL\r\n").Reply(uidl).Expect("TOP 2 0\r\n").Reply(block).Expect("QUIT\r\n").Reply("+OK bye\r\n");
  Serve({Tops(warm, {1}), session});
  ASSERT_EQ(Check(), Expected({1}));
  const std::size_t before = log_.LogText().size();
  ASSERT_EQ(Check(), Expected({1, 2}));
  const std::string expected = std::string() +
      "CREATE SOCKET\n\n"
      "MAKE CONNECTION\n\n"
      "RECV\n+OK ready\r\n-> 11/512bytes\n\n"
      "SEND\nUSER taro\r\n-> 11/11bytes\n\n"
      "RECV\n+OK\r\n-> 5/512bytes\n\n"
      "SEND\n" + texts::kMaskedPassLine + "-> 13/13bytes\n\n"
      "RECV\n+OK\r\n-> 5/512bytes\n\n"
      "SEND\nCAPA\r\n-> 6/6bytes\n\n"
      "RECV (Multi Line)\r\n" + capa + "-> " + std::to_string(capa.size()) + "bytes\n\n"
      "SEND\nSTAT\r\n-> 6/6bytes\n\n"
      "RECV\n+OK 2 200\r\n-> 11/512bytes\n\n"
      "SEND\nUIDL\r\n-> 6/6bytes\n\n"
      "RECV (Multi Line)\r\n" + uidl + "-> " + std::to_string(uidl.size()) + "bytes\n\n"
      "SEND\nTOP 2 0\r\n-> 9/9bytes\n\n"
      "RECV (Multi Line)\r\n" + block + "-> " + std::to_string(block.size()) + "bytes\n\n"
      "SEND\nQUIT\r\n-> 6/6bytes\n\n"
      "RECV\n+OK bye\r\n-> 9/512bytes\n\n"
      "CLOSE SOCKET\n\n";
  EXPECT_EQ(log_.LogText().substr(before), expected);
  EXPECT_EQ(log_.LogText().find("secret"), std::string::npos);
}

}  // namespace
