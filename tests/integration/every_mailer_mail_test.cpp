// `zupo --check` against dovecot with mail that real mailers wrote (mutt with
// send_charset iso-2022-jp-2 and -3, neomutt, s-nail, Python's email package,
// nodemailer; every_mailer/make_mails.sh made them) and a message whose
// header block is 2 MiB: every name, address and subject reads as the sender
// meant it, under every spool code, and the big header costs only itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/check_command.h"
#include "dovecot_fixture.h"
#include "support/case_name.h"
#include "trace_log_capture.h"

namespace {

struct MailerMail {
  const char* file;      // in every_mailer/, or none for the 2 MiB header
  const char* listLine;  // what --check prints, less the message number
};

// clang-format off
const MailerMail kMailbox[] = {
    {"01-mutt-jp2.eml", "山田 太郎\tyamada@example.jp\tCafe 日本 Strasse EUR"},
    {"02-mutt-jp2.eml", "〓〓〓 Kim\tminsu@example.kr\t〓〓〓 テスト 中文"},
    {"03-mutt-jp3.eml", "森 〓外\togai@example.jp\tｶﾀｶﾅ ﾃｽﾄ ①〓る"},
    {nullptr, "Big Header\tbig@example.jp\tthe first MiB counts"},
    {"04-s-nail.eml", "Jurgen Gross\tjuergen@example.de\tGrusse - Preis 10 EUR TM"},
    {"05-python-smtputf8.eml", "山田 太郎\tやまだ@例え.jp\t会議のお知らせ"},
    {"06-python-list.eml", "a@example.com\ta@example.com\tAEble - 5 EUR TM (C) (R) …"},
    {"07-python-unknown-8bit.eml", "Bjorn\tbjorn@example.is\tb〓z 〓〓r"},
    {"08-nodemailer.eml", "Zoe AEro\tzoe@example.no\tお見積り【至急】 ss ― “quoted”"},
    {"09-neomutt-jp.eml", "鈴木 花子\thanako@example.jp\t来週の会議について"},
};
// clang-format on

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// 2 MiB of header lines after From and Subject; a Subject beyond the first
// MiB does not count.
std::string BigHeaderMail() {
  std::string mail = "From: Big Header <big@example.jp>\r\nSubject: the first MiB counts\r\n"
                     "Message-Id: <big@example.jp>\r\n";
  while (mail.size() < (std::size_t(2) << 20)) mail += "X-Filler: " + std::string(500, 'f') + "\r\n";
  return mail + "Subject: beyond the cut\r\n\r\nbody\r\n";
}

struct SpoolCase {
  const char* name;
  int spoolCode;
};

class EveryMailerMailTest : public testing::TestWithParam<SpoolCase> {};

TEST_P(EveryMailerMailTest, CheckCommandPrintsEveryMailersMailAsMeant) {
  const std::filesystem::path mails = std::filesystem::path(std::getenv("ZUPO_SOURCE_DIR")) /
                                      "tests/integration/every_mailer";
  DovecotOptions options;
  options.user = "taro";
  DovecotFixture server(options);
  std::string expected;
  int number = 0;
  for (const MailerMail& mail : kMailbox) {
    server.AddMessage(mail.file ? FileText(mails / mail.file) : BigHeaderMail());
    expected += std::to_string(++number) + "\t" + mail.listLine + "\n";
  }
  TraceLogCapture directory(false);
  std::string profile = directory.Directory() + "/zupo.ini";
  std::ofstream(profile) << "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" << server.Port()
                         << "\nSpoolCode=" << GetParam().spoolCode << "\n";
  setenv("ZUPO_PASSWORD", "secret", 1);
  std::ostringstream out, err;
  int status = RunCheckCommand(profile.c_str(), out, err);
  unsetenv("ZUPO_PASSWORD");
  EXPECT_EQ(status, 0) << err.str() << server.Log();
  EXPECT_EQ(out.str(), expected);
}

INSTANTIATE_TEST_SUITE_P(SpoolCodes, EveryMailerMailTest,
                         testing::Values(SpoolCase{"Jis", 1}, SpoolCase{"ShiftJis", 2}, SpoolCase{"Euc", 3}),
                         CaseName());

}  // namespace
