// zupo --check logging in to a private dovecot by SASL: PLAIN with the
// account's password, and XOAUTH2 and OAUTHBEARER with an access token from
// the password command, which dovecot's oauth2 passdb asks a token
// introspection end point on 127.0.0.1 about.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/check_command.h"
#include "dovecot_fixture.h"
#include "sample_mails.h"
#include "token_introspection_server.h"
#include "trace_log_capture.h"

namespace {

constexpr char kToken[] = "ya29.a0-test-token";

class SaslDovecotTest : public testing::Test {
 protected:
  SaslDovecotTest() : dovecot_(Options()) { dovecot_.AddMessage(SampleMailBytes(SampleMail::PlainAscii)); }

  DovecotOptions Options() {
    DovecotOptions options;
    options.user = "taro";
    options.password = "secret";
    options.oauth2IntrospectionUrl = introspection_.Url();
    return options;
  }

  // One --check with these [Network] lines; its status, output in out_.
  int Check(const std::string& network) {
    const std::string profile = directory_.Directory() + "/zupo.ini";
    std::ofstream(profile) << "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" << dovecot_.Port() << "\n"
                           << network << "[Misc]\nLog to File=1\n";
    out_.str("");
    err_.str("");
    return RunCheckCommand(profile.c_str(), out_, err_);
  }

  TokenIntrospectionServer introspection_{kToken, "taro"};
  DovecotFixture dovecot_;
  TraceLogCapture directory_{false};
  std::ostringstream out_, err_;
};

TEST_F(SaslDovecotTest, PlainLogsInWithThePassword) {
  setenv("ZUPO_PASSWORD", "secret", 1);
  EXPECT_EQ(Check("Auth=PLAIN\n"), 0) << err_.str() << dovecot_.Log();
  unsetenv("ZUPO_PASSWORD");
  EXPECT_EQ(out_.str(), "1\tJohn Smith\tjohn@example.com\tMeeting tomorrow\n");
  EXPECT_NE(directory_.LogText().find("AUTH PLAIN <"), std::string::npos);
}

TEST_F(SaslDovecotTest, OAuth2MechanismsLogInWithTheTokenOfThePasswordCommand) {
  for (const char* mechanism : {"XOAUTH2", "OAUTHBEARER"}) {
    SCOPED_TRACE(mechanism);
    EXPECT_EQ(Check(std::string("Auth=") + mechanism + "\nPasswordCommand=echo " + kToken + "\n"), 0)
        << err_.str() << dovecot_.Log();
    EXPECT_EQ(out_.str(), "1\tJohn Smith\tjohn@example.com\tMeeting tomorrow\n");
    EXPECT_EQ(directory_.LogText().find(kToken), std::string::npos);
  }
  EXPECT_GE(introspection_.Requests(), 2);
}

// A token the end point calls inactive: dovecot's error challenge is
// answered, and its status is the failure's second line.
TEST_F(SaslDovecotTest, RefusedTokenTellsTheServersStatus) {
  EXPECT_EQ(Check("Auth=OAUTHBEARER\nPasswordCommand=echo expired-token\n"), 1) << dovecot_.Log();
  EXPECT_EQ(err_.str(), "-ERR [AUTH] Authentication failed.\ninvalid_token\n");
  EXPECT_NE(directory_.LogText().find("AUTH ERROR STATUS: invalid_token"), std::string::npos)
      << directory_.LogText();
}

}  // namespace
