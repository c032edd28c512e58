// Header forms of today's servers and mailers through a whole check against
// the scripted POP3 server: CR CR LF line ends, folds with a space, quoted
// names, field names in other cases.
#include <gtest/gtest.h>

#include "check_fixture.h"
#include "pop3_script_server/pop3_script_server.h"
#include "settings/settings_record.h"

namespace {

// The expected texts are Shift_JIS, while the headers carry ISO-2022-JP encoded words, so a match
// shows both the decoding and the conversion.
const std::string kTaroSjis = "\x91\xbe\x98Y";        // 太郎
const std::string kSubjectSjis = "\x8c\x8f\x96\xbc";  // 件名
const std::string kTaroJis = "=?ISO-2022-JP?B?GyRCQkBPOhsoQg==?=";
const std::string kSubjectJis = "=?ISO-2022-JP?B?GyRCN29MPhsoQg==?=";

class TodaysHeadersTest : public CheckFixture {};

TEST_F(TodaysHeadersTest, StoredCrLfMailServedAsCrCrLfReadsLikeAnyOther) {
  // Wraps header lines as a TOP reply. The status line and the headers end in CR CR LF, but the
  // empty line and the closing dot line have a plain CR LF, so both forms meet in one reply.
  auto top = [](const std::string& headers) { return "+OK\r\r\n" + headers + "\r\n.\r\n"; };
  Pop3ScriptServer server(LoggedIn()
                              .Expect("STAT\r\n").Reply("+OK 3 900\r\n")
                              .Expect("TOP 1 0\r\n")
                              .Reply(top("From: \"Sato, Hanako\" <h@x>\r\r\nSubject: " + kSubjectJis + "\r\r\n"))
                              .Expect("TOP 2 0\r\n")
                              .Reply(top("From:\r\r\n " + kTaroJis + "\r\r\n <taro@example.jp>\r\r\n"
                                         "Subject: one\r\r\n two\r\r\n"))
                              .Expect("TOP 3 0\r\n")
                              .Reply(top("from: \"" + kTaroJis + "\" <t@x>\r\r\nSUBJECT:plain\r\r\n"))
                              .Expect("QUIT\r\n").Reply("+OK\r\n"));
  Settings.Port = server.Port();
  RunCheck(TRIGGER_FIRST);
  ASSERT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  ASSERT_EQ(OutsideCalls.listed.size(), 3u);
  // The comma belongs to the quoted name and must not end it.
  const MailEntry& quoted = *OutsideCalls.listed[0];
  EXPECT_EQ(quoted.name, "Sato, Hanako");
  EXPECT_EQ(quoted.address, "h@x");
  EXPECT_EQ(quoted.subject, kSubjectSjis);
  // The From field is empty on its own line and continues on two more; the name and address are
  // found only once the folds are joined. The folded subject keeps a single space at the join.
  const MailEntry& folded = *OutsideCalls.listed[1];
  EXPECT_EQ(folded.name, kTaroSjis);
  EXPECT_EQ(folded.address, "taro@example.jp");
  EXPECT_EQ(folded.subject, "one two");
  // Here the encoded word stands inside quotes and is still decoded, and the subject has no space
  // after its colon.
  const MailEntry& otherCase = *OutsideCalls.listed[2];
  EXPECT_EQ(otherCase.name, kTaroSjis);
  EXPECT_EQ(otherCase.address, "t@x");
  EXPECT_EQ(otherCase.subject, "plain");
}

}  // namespace
