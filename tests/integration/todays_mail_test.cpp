// `zupo --check` against real servers with a mailbox of today's mail: UTF-8
// B and Q words, words in other charsets, folds with a space, quoted names,
// raw UTF-8. Every sender and subject reads as the mailer meant it, with 〓
// only for characters CP932 does not have.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/check_command.h"
#include "pop3_server_fixture.h"
#include "sample_mails.h"
#include "trace_log_capture.h"

namespace {

struct TodaysMail {
  const char* headers;   // From, Subject, Message-Id as the mailer wrote them
  const char* listLine;  // what --check prints, less the message number
};

// clang-format off
const TodaysMail kTodaysMailbox[] = {
    // UTF-8 B words, the subject folded with a space between two words.
    {"From: =?UTF-8?B?5bGx55Sw5aSq6YOO?= <yamada@example.jp>\r\n"
     "Subject: =?UTF-8?B?5p2l6YCx44Gu5Lya6K2w44Gr44Gk44GE44Gm?=\r\n =?UTF-8?B?44GK55+l44KJ44Gb?=\r\n"
     "Message-Id: <t1@example.jp>\r\n",
     "山田太郎\tyamada@example.jp\t来週の会議についてお知らせ"},
    // Encoded words inside a quoted name; a Latin-1 Q word.
    {"From: \"=?UTF-8?B?6Yi05pyo?= =?UTF-8?B?6Iqx5a2Q?=\" <suzuki@example.jp>\r\n"
     "Subject: =?ISO-8859-1?Q?Caf=E9_cr=E8me?=\r\n"
     "Message-Id: <t2@example.jp>\r\n",
     "鈴木花子\tsuzuki@example.jp\tCafe creme"},
    // A quoted name with a comma and quoted quotes; field names in lower
    // case without the space; encoded and plain text mixed.
    {"from:\"Sato, Hanako \\\"Hana\\\"\" <hanako@example.jp>\r\n"
     "subject:Re: =?UTF-8?B?5Lya6K2w?= (2)\r\n"
     "message-id: <t3@example.jp>\r\n",
     "Sato, Hanako \"Hana\"\thanako@example.jp\tRe: 会議 (2)"},
    // Raw UTF-8 header text.
    {"From: 田中一郎 <tanaka@example.jp>\r\n"
     "Subject: お疲れさまです\r\n"
     "Message-Id: <t4@example.jp>\r\n",
     "田中一郎\ttanaka@example.jp\tお疲れさまです"},
    // A name against its address; a character split across two words; a
    // wave dash (CP932's ～) and an emoji.
    {"From: Suzuki<suzuki.k@example.jp>\r\n"
     "Subject: =?UTF-8?B?5Lya6A==?= =?UTF-8?B?rbA=?= =?UTF-8?B?MTDmmYLjgJwxMeaZgiDwn46J?=\r\n"
     "Message-Id: <t5@example.jp>\r\n",
     "Suzuki\tsuzuki.k@example.jp\t会議10時～11時 〓"},
    // Korean, which CP932 cannot show.
    {"From: =?EUC-KR?B?sei5zrz2?= <minsu@example.kr>\r\n"
     "Subject: =?EUC-KR?B?vsiz58fPvLy/5A==?=\r\n"
     "Message-Id: <t6@example.kr>\r\n",
     "〓〓〓\tminsu@example.kr\t〓〓〓〓〓"},
    // "address (name)" with a Latin-1 Q word; a lower-case utf-8 Q word.
    {"From: francois@example.fr (=?ISO-8859-1?Q?Fran=E7ois_Dupr=E9?=)\r\n"
     "Subject: =?utf-8?q?R=C3=A9union_demain?=\r\n"
     "Message-Id: <t7@example.fr>\r\n",
     "Francois Dupre\tfrancois@example.fr\tReunion demain"},
    // The address on the second line of From; an ISO-2022-JP subject.
    {"From: =?UTF-8?B?5bGx55Sw5aSq6YOO?=\r\n <yamada@example.jp>\r\n"
     "Subject: =?ISO-2022-JP?B?GyRCMnE1RCROJCpDTiRpJDsbKEI=?=\r\n"
     "Message-Id: <t8@example.jp>\r\n",
     "山田太郎\tyamada@example.jp\t会議のお知らせ"},
};
// clang-format on

class TodaysMailTest : public testing::TestWithParam<Pop3Server> {};

TEST_P(TodaysMailTest, CheckCommandPrintsEverySenderAndSubjectAsMeant) {
  auto server = StartPop3Server(GetParam(), "taro", "secret");
  std::string expected;
  int number = 0;
  for (const TodaysMail& mail : kTodaysMailbox) {
    server->AddMessage(MailWithHeaders(mail.headers));
    expected += std::to_string(++number) + "\t" + mail.listLine + "\n";
  }
  TraceLogCapture directory(false);
  std::string profile = directory.Directory() + "/zupo.ini";
  std::ofstream(profile) << "[Network]\nHOST=127.0.0.1\nUSER=" << server->User() << "\nPort=" << server->Port()
                         << "\nSpoolCode=1\n";
  setenv("ZUPO_PASSWORD", "secret", 1);
  std::ostringstream out, err;
  int status = RunCheckCommand(profile.c_str(), out, err);
  unsetenv("ZUPO_PASSWORD");
  EXPECT_EQ(status, 0) << err.str() << server->Log();
  EXPECT_EQ(out.str(), expected);
}

INSTANTIATE_TEST_SUITE_P(Servers, TodaysMailTest,
                         testing::Values(Pop3Server::Dovecot, Pop3Server::Mailutils),
                         [](const auto& info) { return Pop3ServerName(info.param); });

}  // namespace
