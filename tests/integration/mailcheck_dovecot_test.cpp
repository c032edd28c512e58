// The mail check against a real dovecot POP3 server on 127.0.0.1, on the
// headless backend.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "check_fixture.h"
#include "dovecot_fixture.h"
#include "app/check_command.h"
#include "mailcheck/check_steps.h"
#include "platform/core/window/messages.h"
#include "sample_mails.h"
#include "settings/settings_record.h"
#include "trace_log_capture.h"

namespace {

// Puts sample mails into a fresh mailbox, runs one or more checks and compares the entries, counts
// and window caption they leave. The fixture owns the server and aims the shared settings at its
// port; the results are read from the shared CheckRecord, MessageCount, NewMailCount and
// OutsideCalls. The command tests at the end do without the fixture and call the command in this
// process, with a profile file and the password in the environment. Mails have to be added before
// the check that is meant to see them.
const std::string kSubjectFirstHalf = "\x89\xef\x8b""c\x82\xcc";  // 会議の

DovecotOptions TaroWithSecret() {
  DovecotOptions options;
  options.user = "taro";
  options.password = "secret";
  return options;
}

// GoogleTest builds a new fixture object for each test, so each starts with its own server and no
// mail from another test. The server is a member, so its port is known by the time SetUp runs.
class MailCheckDovecotTest : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    Settings.Port = dovecot_.Port();
  }
  void Add(std::initializer_list<SampleMail> mails) {
    for (SampleMail mail : mails) dovecot_.AddMessage(SampleMailBytes(mail));
  }
  // at() throws when the list is shorter than expected, which fails the test instead of reading
  // past the end.
  const MailEntry& Entry(std::size_t i) { return *OutsideCalls.listed.at(i); }
  std::string Caption() const { return desktop_.State(notifier_).title; }

  DovecotFixture dovecot_{TaroWithSecret()};
};

TEST_F(MailCheckDovecotTest, JapaneseSendersAndSubjectsAreDecoded) {
  // 1 is the code for raw JIS headers (see the Spools cases below), needed here for the RawJis
  // sample.
  Settings.SpoolCode = 1;
  Add({SampleMail::PlainAscii, SampleMail::EncodedWords, SampleMail::RawJis,
       SampleMail::FoldedHeaders, SampleMail::NoMessageId});
  RunCheck(TRIGGER_FIRST);
  ASSERT_EQ(CheckRecord.error, CHECKERR_NONE) << CheckRecord.failure << dovecot_.Log();
  EXPECT_EQ(MessageCount, 5);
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
  // From folded with a TAB is joined; Subject folded with a space ends at the fold.
  EXPECT_EQ(Entry(3).name, kSampleSenderName);
  EXPECT_EQ(Entry(3).address, kSampleSenderAddress);
  EXPECT_EQ(Entry(3).subject, kSubjectFirstHalf);
  EXPECT_EQ(Entry(4).name, "Jane Doe");
  EXPECT_EQ(Entry(4).subject, "No identifier");
}

struct SpoolCase {
  const char* name;
  int spoolCode;
  SampleMail raw;
};

// Adds a parameter to the dovecot fixture, so each SpoolCase runs with a server and mailbox of its
// own.
class SpoolCodeTest : public MailCheckDovecotTest, public testing::WithParamInterface<SpoolCase> {};

TEST_P(SpoolCodeTest, RawHeadersInTheSpoolCodeAreDecoded) {
  Settings.SpoolCode = std::uint16_t(GetParam().spoolCode);
  // The encoded-word mail goes along in each case to show that its text comes out the same
  // whichever spool code is set.
  Add({GetParam().raw, SampleMail::EncodedWords});
  RunCheck(TRIGGER_POLL);
  ASSERT_EQ(CheckRecord.error, CHECKERR_NONE) << CheckRecord.failure;
  ASSERT_EQ(OutsideCalls.listed.size(), 2u);
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(Entry(i).name, kSampleSenderName) << i;
    EXPECT_EQ(Entry(i).subject, kSampleSubject) << i;
  }
}

// Gives three tests whose names end in /Jis, /ShiftJis and /Euc. GoogleTest requires these
// suffixes to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Spools, SpoolCodeTest,
                         testing::Values(SpoolCase{"Jis", 1, SampleMail::RawJis},
                                         SpoolCase{"ShiftJis", 2, SampleMail::RawShiftJis},
                                         SpoolCase{"Euc", 3, SampleMail::RawEuc}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailCheckDovecotTest, NewMailIsCountedAcrossChecks) {
  Add({SampleMail::PlainAscii, SampleMail::NoMessageId});
  RunCheck(TRIGGER_FIRST);
  ASSERT_EQ(CheckRecord.error, CHECKERR_NONE) << CheckRecord.failure;
  EXPECT_EQ(NewMailCount, 2);
  EXPECT_EQ(Caption(), "2 mails");

  // The first two mails stay on the server, so the next check finds 2 + 2 = 4 messages, of which
  // only the 2 added here count as new.
  Add({SampleMail::EncodedWords, SampleMail::RawJis});
  RunCheck(TRIGGER_POLL);
  ASSERT_EQ(CheckRecord.error, CHECKERR_NONE) << CheckRecord.failure;
  EXPECT_EQ(MessageCount, 4);
  EXPECT_EQ(NewMailCount, 2);
  EXPECT_EQ(Caption(), "4 mails");

  RunCheck(TRIGGER_POLL);  // the message without a Message-Id is not new again
  EXPECT_EQ(NewMailCount, 0);
}

TEST_F(MailCheckDovecotTest, WrongPasswordFailsThePassStep) {
  Add({SampleMail::PlainAscii});
  CheckRecord.host = "127.0.0.1";
  CheckRecord.user = "taro";
  CheckRecord.password = "wrong";
  CheckRecord.trigger = TRIGGER_OPEN;
  // The record is filled by hand to carry the wrong password. Posting only queues the message,
  // with the record's address in it; the check itself runs inside RunUntilIdle, so the results can
  // be read only after that.
  PostMessage(notifier_, PM_CONNECT, 0, reinterpret_cast<LPARAM>(&CheckRecord));
  desktop_.RunUntilIdle();
  EXPECT_EQ(CheckRecord.error, CHECKERR_PASS);
  // Asserted rather than expected, because the next line indexes the first box.
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(BoxTexts()[0].starts_with("-ERR"));
  EXPECT_EQ(Caption(), "not connected");
}

TEST(MailCheckCommandDovecotTest, CheckCommandListsTheMailboxInUtf8) {
  DovecotFixture dovecot(TaroWithSecret());
  dovecot.AddMessage(SampleMailBytes(SampleMail::EncodedWords));
  dovecot.AddMessage(SampleMailBytes(SampleMail::PlainAscii));
  TraceLogCapture directory(false);
  std::string profile = directory.Directory() + "/zupo.ini";
  std::ofstream(profile) << "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" << dovecot.Port() << "\n";
  setenv("ZUPO_PASSWORD", "secret", 1);
  std::ostringstream out, err;
  int status = RunCheckCommand(profile.c_str(), out, err);
  // Removed before the expectations, so the password does not linger in the environment of later
  // tests in the same process.
  unsetenv("ZUPO_PASSWORD");
  EXPECT_EQ(status, 0) << err.str();
  // One line a message, numbered from 1, with name, address and subject parted by tabs. The text
  // is UTF-8 here, whereas the listed entries in the tests above hold Shift-JIS.
  EXPECT_EQ(out.str(),
            "1\t山田太郎\tyamada@example.jp\t会議のお知らせ\n"
            "2\tJohn Smith\tjohn@example.com\tMeeting tomorrow\n");
}

// A server on the IPv6 loopback, named by its address bare or in brackets.
TEST(MailCheckCommandDovecotTest, ServerOnIpv6LoopbackIsChecked) {
  DovecotOptions options = TaroWithSecret();
  options.listenAddress = "::1";
  DovecotFixture dovecot(options);
  dovecot.AddMessage(SampleMailBytes(SampleMail::PlainAscii));
  TraceLogCapture directory(false);
  setenv("ZUPO_PASSWORD", "secret", 1);
  for (const char* host : {"::1", "[::1]"}) {
    std::string profile = directory.Directory() + "/zupo.ini";
    // Opening the stream truncates the file, so the second pass replaces the first host; the
    // stream closes at the end of the statement, before the command reads the profile.
    std::ofstream(profile) << "[Network]\nHOST=" << host << "\nUSER=taro\nPort=" << dovecot.Port() << "\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunCheckCommand(profile.c_str(), out, err), 0) << host << ": " << err.str() << dovecot.Log();
    EXPECT_EQ(out.str(), "1\tJohn Smith\tjohn@example.com\tMeeting tomorrow\n") << host;
  }
  unsetenv("ZUPO_PASSWORD");
}

}  // namespace
