// Header blocks becoming mail entries, identities and widths.
#include <gtest/gtest.h>

#include "check_fixture.h"
#include "mailcheck/header_lines.h"
#include "mailcheck/message_ids.h"
#include "mailcheck/reply_reader.h"
#include "platform/core/store/profile.h"
#include "scripted_sockets.h"
#include "settings/settings_record.h"
#include "support/case_name.h"

namespace {

class TopStepTest : public CheckFixture {
 protected:
  // One polling check of a mailbox whose TOP replies are these blocks.
  void CheckMailbox(const std::vector<std::string>& blocks) {
    // The number of blocks becomes the message count: two blocks give "+OK 2 0", followed by one
    // TOP step for each, numbered from 1.
    Pop3Session session = LoggedIn().Expect("STAT\r\n").Reply("+OK " + std::to_string(blocks.size()) + " 0\r\n");
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      session.Expect("TOP " + std::to_string(i + 1) + " 0\r\n").Reply(blocks[i]);
    }
    session.Expect("QUIT\r\n").Reply("+OK\r\n");
    // The check opens two streams. The first gets an empty script, which accepts the connect and
    // closes at once; the second plays the dialogue. In the other order the login would meet a
    // closed connection.
    sockets_.scripts = {StreamScript{}, Dialogue(std::move(session))};
    RunCheck(TRIGGER_POLL, "10.0.0.1");
    ASSERT_EQ(check_.error, CHECKERR_NONE);
    ASSERT_EQ(OutsideCalls.listed.size(), blocks.size());
  }
  // A failed ASSERT in CheckMailbox leaves only that helper and the test goes on, so at() is used:
  // a missing entry throws instead of being read out of range.
  const MailEntry& Entry(std::size_t i) { return *OutsideCalls.listed.at(i); }

  // Being a member of the derived class, it replaces the sockets after the base fixture is built
  // and gives them back before the base is destroyed.
  ScriptedSockets sockets_;
};

const std::string kTaroSjis = "\x91\xbe\x98Y";     // 太郎
const std::string kSubjectSjis = "\x8c\x8f\x96\xbc";  // 件名

TEST_F(TopStepTest, NameIsDecodedAndAddressKeptAsItIs) {
  Settings.SpoolCode = 1;
  CheckMailbox({TopReply("From: =?ISO-2022-JP?B?GyRCQkBPOhsoQg==?= <taro@example.jp>\r\n"
                         "Subject: =?ISO-2022-JP?B?GyRCN29MPhsoQg==?=\r\n")});
  EXPECT_EQ(Entry(0).name, kTaroSjis);
  EXPECT_EQ(Entry(0).address, "taro@example.jp");
  EXPECT_EQ(Entry(0).subject, kSubjectSjis);
}

// Anyone can mail a header block of megabytes: it costs its first MiB, whose
// fields count, and the rest of the mailbox is still listed.
TEST_F(TopStepTest, HeaderBlockOverOneMebibyteKeepsItsFirstFieldsAndTheCheckGoesOn) {
  std::string huge = "From: Big <big@x>\r\nSubject: huge\r\n";
  while (huge.size() < 2 * kHeaderBlockLimit) huge += "X-Filler: " + std::string(500, 'f') + "\r\n";
  // This field lies beyond twice the limit. Since a later Subject replaces an earlier one, a
  // reader that kept the whole block would show this text instead of "huge".
  huge += "Subject: beyond the cut\r\n";
  CheckMailbox({TopReply(huge), TopReply("From: b@y\r\nSubject: next\r\n")});
  EXPECT_EQ(Entry(0).name, "Big");
  EXPECT_EQ(Entry(0).subject, "huge");
  // The rest of the first reply has to be read off up to its dot line, or the second TOP would be
  // answered with leftover filler.
  EXPECT_EQ(Entry(1).subject, "next");
  EXPECT_NE(log_.LogText().find("\n-> cut after 1048576bytes, "), std::string::npos);
}

TEST_F(TopStepTest, AliasReplacesTheNameUnchanged) {
  const std::string alias = "\x89\xd4\x8eq\x82\xb3\x82\xf1";  // 花子さん
  // The alias must be in the profile before the check runs. It takes the place of the decoded
  // name, while the address keeps the capitals of the header.
  WritePrivateProfileString("Alias", "hanako@example.jp", alias.c_str(), ProfilePath);
  CheckMailbox({TopReply("From: =?ISO-2022-JP?B?GyRCQkBPOhsoQg==?= <HANAKO@example.jp>\r\n")});
  EXPECT_EQ(Entry(0).name, alias);  // keys compare without regard to case
  EXPECT_EQ(Entry(0).address, "HANAKO@example.jp");
}

TEST_F(TopStepTest, MissingFieldsStayEmptyAndWidthsCountPlaceholders) {
  CheckMailbox({TopReply("Date: today\r\n")});
  EXPECT_FALSE(Entry(0).name);
  EXPECT_FALSE(Entry(0).address);
  EXPECT_FALSE(Entry(0).subject);
  // The fields have no value, yet the widths are not zero: they are those of the texts that stand
  // in for a missing name, address and subject.
  EXPECT_EQ(check_.nameWidth, 9);
  EXPECT_EQ(check_.addressWidth, 9);
  EXPECT_EQ(check_.subjectWidth, 12);
}

TEST_F(TopStepTest, WidthsAreTheLongestOfTheCheck) {
  CheckMailbox({TopReply("From: Someone Long <a@x>\r\nSubject: hi\r\n"),
                TopReply("From: b@a-much-longer-domain.example\r\nSubject: a longer subject\r\n")});
  // The second sender has no display name, so its 30-character address counts as the name too and
  // beats the 12 of "Someone Long".
  EXPECT_EQ(check_.nameWidth, int(std::string("b@a-much-longer-domain.example").size()));
  EXPECT_EQ(check_.addressWidth, int(std::string("b@a-much-longer-domain.example").size()));
  // These 16 characters come from the second message, so a width is the maximum over the messages
  // and not that of the first or last.
  EXPECT_EQ(check_.subjectWidth, int(std::string("a longer subject").size()));
  EXPECT_EQ(Entry(0).index, 0);
  EXPECT_EQ(Entry(1).index, 1);
}

TEST_F(TopStepTest, ThreeMessagesAskTopOneTwoThreeThenQuit) {
  CheckMailbox({TopReply(""), TopReply(""), TopReply("")});
  // The last stream is the one that logged in. Blocks without any field still count as messages
  // and get their TOP.
  EXPECT_EQ(sockets_.streams.back()->sent,
            "USER taro\r\nPASS secret\r\nSTAT\r\nTOP 1 0\r\nTOP 2 0\r\nTOP 3 0\r\nQUIT\r\n");
}

TEST_F(TopStepTest, IdentityIsTheMessageIdOrElseFromDateAndSubject) {
  CheckMailbox({TopReply("MESSAGE-ID: <a@x> \r\n"),
                TopReply("From: c@x\r\nDate: Mon, 1 Jan 2024\r\nSubject: s\r\n")});
  // After the check this list holds the identities of the messages just seen, in mailbox order.
  ASSERT_TRUE(check_.previousIds);
  ASSERT_EQ(check_.previousIds->size(), 2u);
  // The space after the id is part of the identity; trimming it would give the same message a
  // different one.
  EXPECT_EQ((*check_.previousIds)[0], "<a@x> ");
  // Without a Message-ID the key is made from the sender as well as from date and subject.
  EXPECT_EQ((*check_.previousIds)[1], FallbackMessageKey("c@x", "Mon, 1 Jan 2024", "s"));
}

// The wanted fields are given in the order from, subject, messageId, date, whatever their order in
// the block; nullopt means that the field must be absent, not empty.
struct FieldsCase {
  const char* name;
  std::string block;
  HeaderFields fields;
};

class ReadHeaderFieldsTest : public testing::TestWithParam<FieldsCase> {};

TEST_P(ReadHeaderFieldsTest, Reads) {
  HeaderFields got = ReadHeaderFields(GetParam().block);
  const HeaderFields& want = GetParam().fields;
  // Compared one by one, so that a failure shows which field differs.
  EXPECT_EQ(got.from, want.from);
  EXPECT_EQ(got.subject, want.subject);
  EXPECT_EQ(got.messageId, want.messageId);
  EXPECT_EQ(got.date, want.date);
}

// Together the blocks fix these rules: the status line is skipped even if it contains a field
// name, a fold with tab or space becomes one space, a later field of the same name wins, and
// fields end at the first empty line, or at the dot line if there is none. The empty line may
// itself be CR CR LF.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ReadHeaderFieldsTest,
    testing::Values(
        FieldsCase{"SecondSubjectWins", "+OK\r\nSubject: one\r\nSubject: two\r\n\r\n.\r\n",
                   {std::nullopt, "two", std::nullopt, std::nullopt}},
        FieldsCase{"TabFoldedSubjectIsOneLine", "+OK\r\nSubject: one\r\n\ttwo\r\n\r\n.\r\n",
                   {std::nullopt, "one two", std::nullopt, std::nullopt}},
        FieldsCase{"SpaceFoldedSubjectIsOneLine", "+OK\r\nSubject: one\r\n two\r\n\r\n.\r\n",
                   {std::nullopt, "one two", std::nullopt, std::nullopt}},
        FieldsCase{"AddressOnTheSecondLineOfFrom", "+OK\r\nFrom: Taro\r\n <t@x>\r\n\r\n.\r\n",
                   {"Taro <t@x>", std::nullopt, std::nullopt, std::nullopt}},
        FieldsCase{"CrCrLfBlock", "+OK\r\r\nFrom: a\r\r\nSubject: s\r\r\n\r\r\nFrom: body\r\r\n.\r\r\n",
                   {"a", "s", std::nullopt, std::nullopt}},
        FieldsCase{"StatusLineIsNoHeader", "+OK From: status\r\nSubject: s\r\n\r\n.\r\n",
                   {std::nullopt, "s", std::nullopt, std::nullopt}},
        FieldsCase{"BodyLinesAreNoHeaders", "+OK\r\nSubject: s\r\n\r\nFrom: body@x\r\n.\r\n",
                   {std::nullopt, "s", std::nullopt, std::nullopt}},
        FieldsCase{"FieldNamesInOtherCase", "+OK\r\nfrom: a\r\nSUBJECT:b\r\nmessage-id: <c>\r\n\r\n.\r\n",
                   {"a", "b", "<c>", std::nullopt}},
        FieldsCase{"AllFour", "+OK\r\nFrom: a\r\nDate: d\r\nSubject: s\r\nMessage-Id: <m>\r\n\r\n.\r\n",
                   {"a", "s", "<m>", "d"}},
        FieldsCase{"NoEmptyLine", "+OK\r\nFrom: a\r\n.\r\n", {"a", std::nullopt, std::nullopt, std::nullopt}}),
    CaseName());

}  // namespace
