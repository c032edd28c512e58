// The mail check against real POP3 servers on 127.0.0.1 (dovecot and GNU
// mailutils' pop3d, each case against both), on the headless backend; every
// case with the plain check and with FastCheck 1.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "check_fixture.h"
#include "dovecot_fixture.h"
#include "pop3_server_fixture.h"
#include "app/check_command.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/fast_check.h"
#include "platform/core/store/profile.h"
#include "platform/core/window/messages.h"
#include "sample_mails.h"
#include "settings/settings_record.h"
#include "trace_log_capture.h"

namespace {

// A check of the server's mailbox with its account, on the headless backend.
class ServerCheck : public CheckFixture {
 protected:
  explicit ServerCheck(Pop3Server server) : server_(StartPop3Server(server, "taro", "secret")) {}
  void SetUp() override {
    CheckFixture::SetUp();
    Settings.Port = server_->Port();
  }
  void Add(std::initializer_list<SampleMail> mails) {
    for (SampleMail mail : mails) server_->AddMessage(SampleMailBytes(mail));
  }
  void Check(int trigger) { RunCheck(trigger, "127.0.0.1", server_->User()); }
  const MailEntry& Entry(std::size_t i) { return *OutsideCalls.listed.at(i); }
  std::string Caption() const { return desktop_.State(notifier_).title; }

  std::unique_ptr<Pop3ServerFixture> server_;
};

// The server, and FastCheck.
class MailCheckServerTest : public ServerCheck, public testing::WithParamInterface<std::tuple<Pop3Server, int>> {
 protected:
  MailCheckServerTest() : ServerCheck(std::get<0>(GetParam())) {}
  void SetUp() override {
    ServerCheck::SetUp();
    Settings.FastCheck = std::uint16_t(std::get<1>(GetParam()));
  }
};

std::string ServerName(const testing::TestParamInfo<Pop3Server>& info) { return Pop3ServerName(info.param); }
std::string FastCheckName(int fastCheck) { return fastCheck ? "Fast" : ""; }

constexpr Pop3Server kServers[] = {Pop3Server::Dovecot, Pop3Server::Mailutils};

TEST_P(MailCheckServerTest, JapaneseSendersAndSubjectsAreDecoded) {
  Settings.SpoolCode = 1;
  Add({SampleMail::PlainAscii, SampleMail::EncodedWords, SampleMail::RawJis,
       SampleMail::FoldedHeaders, SampleMail::NoMessageId});
  Check(TRIGGER_FIRST);
  ASSERT_EQ(check_.error, CHECKERR_NONE) << check_.failure << server_->Log();
  EXPECT_EQ(check_.messageCount, 5);
  EXPECT_EQ(Caption(), "5 mails");
  ASSERT_EQ(OutsideCalls.listed.size(), 5u);

  EXPECT_EQ(Entry(0).name, "John Smith");
  EXPECT_EQ(Entry(0).address, "john@example.com");
  EXPECT_EQ(Entry(0).subject, "Meeting tomorrow");
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(Entry(i).name, kSampleSenderName) << i;
    EXPECT_EQ(Entry(i).address, kSampleSenderAddress) << i;
    EXPECT_EQ(Entry(i).subject, kSampleSubject) << i;
  }
  // From folded with a TAB and Subject folded with a space are both joined.
  EXPECT_EQ(Entry(3).name, kSampleSenderName);
  EXPECT_EQ(Entry(3).address, kSampleSenderAddress);
  EXPECT_EQ(Entry(3).subject, kSampleSubject);
  EXPECT_EQ(Entry(4).name, "Jane Doe");
  EXPECT_EQ(Entry(4).subject, "No identifier");
}

struct SpoolCase {
  const char* name;
  int spoolCode;
  SampleMail raw;
};

class SpoolCodeTest : public ServerCheck,
                      public testing::WithParamInterface<std::tuple<Pop3Server, SpoolCase, int>> {
 protected:
  SpoolCodeTest() : ServerCheck(std::get<0>(GetParam())) {}
};

TEST_P(SpoolCodeTest, RawHeadersInTheSpoolCodeAreDecoded) {
  const SpoolCase& spool = std::get<1>(GetParam());
  Settings.SpoolCode = std::uint16_t(spool.spoolCode);
  Settings.FastCheck = std::uint16_t(std::get<2>(GetParam()));
  Add({spool.raw, SampleMail::EncodedWords});
  Check(TRIGGER_POLL);
  ASSERT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  ASSERT_EQ(OutsideCalls.listed.size(), 2u);
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(Entry(i).name, kSampleSenderName) << i;
    EXPECT_EQ(Entry(i).subject, kSampleSubject) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Spools, SpoolCodeTest,
                         testing::Combine(testing::ValuesIn(kServers),
                                          testing::Values(SpoolCase{"Jis", 1, SampleMail::RawJis},
                                                          SpoolCase{"ShiftJis", 2, SampleMail::RawShiftJis},
                                                          SpoolCase{"Euc", 3, SampleMail::RawEuc}),
                                          testing::Values(0, 1)),
                         [](const auto& info) {
                           return Pop3ServerName(std::get<0>(info.param)) + std::get<1>(info.param).name +
                                  FastCheckName(std::get<2>(info.param));
                         });

TEST_P(MailCheckServerTest, NewMailIsCountedAcrossChecks) {
  Add({SampleMail::PlainAscii, SampleMail::NoMessageId});
  Check(TRIGGER_FIRST);
  ASSERT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(check_.newMailCount, 2);
  EXPECT_EQ(Caption(), "2 mails");

  Add({SampleMail::EncodedWords, SampleMail::RawJis});
  Check(TRIGGER_POLL);
  ASSERT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(check_.messageCount, 4);
  EXPECT_EQ(check_.newMailCount, 2);
  EXPECT_EQ(Caption(), "4 mails");

  Check(TRIGGER_POLL);  // the message without a Message-Id is not new again
  EXPECT_EQ(check_.newMailCount, 0);
}

// Three hundred messages in one conversation. mailutils' pop3d writes each
// reply in two pieces and waits for our acknowledgement of the first: acked
// late, as a receiver does by default, each message costs 40 ms (12 s here),
// far beyond the bound, which a prompt client keeps by a wide margin.
TEST_P(MailCheckServerTest, ThreeHundredMessagesInOneConversation) {
  constexpr int kMessages = 300;
  for (int i = 0; i < kMessages; ++i) server_->AddMessage(SampleMailBytes(kAllSampleMails[i % kAllSampleMails.size()]));
  const auto start = std::chrono::steady_clock::now();
  Check(TRIGGER_FIRST);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(check_.messageCount, kMessages);
  EXPECT_EQ(OutsideCalls.listed.size(), std::size_t(kMessages));
  EXPECT_LT(took, std::chrono::seconds(6)) << "the server waited for our acknowledgements";
}

TEST_P(MailCheckServerTest, WrongPasswordFailsThePassStep) {
  Add({SampleMail::PlainAscii});
  check_.host = "127.0.0.1";
  check_.user = server_->User();
  check_.password = "wrong";
  StartCheck(notifier_, TRIGGER_OPEN);
  desktop_.RunUntilIdle();
  EXPECT_EQ(check_.error, CHECKERR_PASS);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(BoxTexts()[0].starts_with("-ERR"));
  EXPECT_EQ(Caption(), "not connected");
}

INSTANTIATE_TEST_SUITE_P(Servers, MailCheckServerTest, testing::Combine(testing::ValuesIn(kServers), testing::Values(0, 1)),
                         [](const auto& info) {
                           return Pop3ServerName(std::get<0>(info.param)) + FastCheckName(std::get<1>(info.param));
                         });

// The fast check's list, checks in a row as mail comes and goes, against the
// plain check's on the same mailbox.
class FastAgainstPlainTest : public ServerCheck, public testing::WithParamInterface<Pop3Server> {
 protected:
  FastAgainstPlainTest() : ServerCheck(GetParam()) {}
  std::vector<std::string> CheckWith(int fastCheck) {
    Settings.FastCheck = std::uint16_t(fastCheck);
    OutsideCalls.listed.clear();
    Check(TRIGGER_POLL);
    EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure << server_->Log();
    std::vector<std::string> lines;
    for (const auto& entry : OutsideCalls.listed) {
      lines.push_back(std::to_string(entry->index) + "|" + entry->name.value_or("-") + "|" +
                      entry->address.value_or("-") + "|" + entry->subject.value_or("-") + "|" +
                      std::to_string(entry->nameWidth) + "|" + std::to_string(entry->addressWidth) + "|" +
                      std::to_string(entry->subjectWidth));
    }
    lines.push_back("new " + std::to_string(check_.newMailCount) + ", caption " + Caption());
    return lines;
  }
};

TEST_P(FastAgainstPlainTest, ListsEqualThePlainChecksAsTheMailboxChanges) {
  Add({SampleMail::PlainAscii, SampleMail::EncodedWords, SampleMail::RawJis, SampleMail::FoldedHeaders,
       SampleMail::NoMessageId});
  const std::vector<std::string> plainFirst = CheckWith(0);
  ASSERT_EQ(plainFirst.back(), "new 5, caption 5 mails");
  // Each fast check is compared with a plain one that follows the same check
  // before, so both count their new mail alike.
  const std::vector<std::string> fastFirst = CheckWith(1);  // no cache yet
  const bool listsIds = check_.fast.capabilities.uidl;
  const std::vector<std::string> plainSecond = CheckWith(0);
  EXPECT_EQ(fastFirst, plainSecond);
  const std::size_t before = log_.LogText().size();
  EXPECT_EQ(CheckWith(1), plainSecond) << "unchanged mailbox";
  if (listsIds) {
    ASSERT_TRUE(check_.lastCheckHeaders);
    EXPECT_EQ(check_.lastCheckHeaders->Size(), 5u);
    EXPECT_EQ(log_.LogText().find("SEND\nTOP", before), std::string::npos);
    // Once STAT gives what the check before saw (mailutils rewrites the
    // mailbox with headers of its own after the first session that listed
    // the ids, so its size changed since the cache was made): the last id
    // alone, no listing.
    const std::size_t again = log_.LogText().size();
    EXPECT_EQ(CheckWith(1), plainSecond) << "unchanged mailbox, the same size";
    EXPECT_NE(log_.LogText().find("SEND\nUIDL 5\r\n", again), std::string::npos);
    EXPECT_EQ(log_.LogText().find("SEND\nUIDL\r\n", again), std::string::npos);
    EXPECT_EQ(log_.LogText().find("SEND\nTOP", again), std::string::npos);
  }

  // A second copy of a known message has a new unique id but a known Message-Id.
  Add({SampleMail::RawShiftJis, SampleMail::PlainAscii});
  WritePrivateProfileString("Alias", "john@example.com", "\x83W\x83\x87\x83\x93", ProfilePath);  // ジョン
  const std::vector<std::string> fastNew = CheckWith(1);
  const std::vector<std::string> plainNew = CheckWith(0);
  EXPECT_EQ(fastNew.back(), "new 1, caption 7 mails");
  EXPECT_EQ(std::vector(fastNew.begin(), fastNew.end() - 1), std::vector(plainNew.begin(), plainNew.end() - 1));
  EXPECT_EQ(fastNew[0].substr(0, 9), "0|\x83W\x83\x87\x83\x93|");
}

INSTANTIATE_TEST_SUITE_P(Servers, FastAgainstPlainTest, testing::ValuesIn(kServers), ServerName);

class CheckCommandServerTest : public testing::TestWithParam<Pop3Server> {};

TEST_P(CheckCommandServerTest, CheckCommandListsTheMailboxInUtf8) {
  auto server = StartPop3Server(GetParam(), "taro", "secret");
  server->AddMessage(SampleMailBytes(SampleMail::EncodedWords));
  server->AddMessage(SampleMailBytes(SampleMail::PlainAscii));
  TraceLogCapture directory(false);
  std::string profile = directory.Directory() + "/zupo.ini";
  std::ofstream(profile) << "[Network]\nHOST=127.0.0.1\nUSER=" << server->User() << "\nPort=" << server->Port() << "\n";
  setenv("ZUPO_PASSWORD", "secret", 1);
  std::ostringstream out, err;
  int status = RunCheckCommand(profile.c_str(), out, err);
  unsetenv("ZUPO_PASSWORD");
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(out.str(),
            "1\t山田太郎\tyamada@example.jp\t会議のお知らせ\n"
            "2\tJohn Smith\tjohn@example.com\tMeeting tomorrow\n");
}

INSTANTIATE_TEST_SUITE_P(Servers, CheckCommandServerTest, testing::ValuesIn(kServers), ServerName);

// A server on the IPv6 loopback, named by its address bare or in brackets.
TEST(CheckCommandIpv6Test, DovecotOnTheIpv6LoopbackIsChecked) {
  DovecotOptions options;
  options.user = "taro";
  options.password = "secret";
  options.listenAddress = "::1";
  DovecotFixture dovecot(options);
  dovecot.AddMessage(SampleMailBytes(SampleMail::PlainAscii));
  TraceLogCapture directory(false);
  setenv("ZUPO_PASSWORD", "secret", 1);
  for (const char* host : {"::1", "[::1]"}) {
    std::string profile = directory.Directory() + "/zupo.ini";
    std::ofstream(profile) << "[Network]\nHOST=" << host << "\nUSER=taro\nPort=" << dovecot.Port() << "\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunCheckCommand(profile.c_str(), out, err), 0) << host << ": " << err.str() << dovecot.Log();
    EXPECT_EQ(out.str(), "1\tJohn Smith\tjohn@example.com\tMeeting tomorrow\n") << host;
  }
  unsetenv("ZUPO_PASSWORD");
}

}  // namespace
