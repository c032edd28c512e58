// The mail check over TLS and STLS against dovecot on 127.0.0.1, with a CA
// and server certificate made for the test: verification, the question box
// and the trusted fingerprint, refusals, the trace log, and zupo --check.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "check_fixture.h"
#include "dovecot_fixture.h"
#include "app/check_command.h"
#include "platform/core/window/messagebox.h"
#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"
#include "pop3_script_server/pop3_script_server.h"
#include "resources/texts.h"
#include "sample_mails.h"
#include "settings/settings_record.h"
#include "support/case_name.h"
#include "tls_test_certificates.h"
#include "tls_test_server.h"

namespace {

// OpenSSL's wording for a chain whose issuer is not among the trusted CAs. The tests look for it
// inside longer texts: the failure of a check, the question box and the error output of the
// command.
constexpr char kUnknownIssuer[] = "unable to get local issuer certificate";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A null pointer leaves both file options unset, which gives a dovecot without TLS. The user and
// password reappear in the expected log texts and in ZUPO_PASSWORD, so they must change together.
DovecotOptions TaroWith(const TestCertificates* certificates) {
  DovecotOptions options;
  options.user = "taro";
  options.password = "secret";
  if (certificates) {
    options.certificateFile = certificates->CertificateFile();
    options.keyFile = certificates->KeyFile();
  }
  return options;
}

// A test calls Serve, then Use, then RunCheck, because Use reads the port from the running
// dovecot. The fixture trusts its own CA from the start. A test that wants the served certificate
// to fail puts another TrustOnly on its stack, which replaces this one until the test body ends.
class TlsMailCheckTest : public CheckFixture {
 protected:
  // A dovecot with one message, serving the certificate (none: plain only).
  void Serve(const TestCertificates* certificates) {
    dovecot_.emplace(TaroWith(certificates));
    dovecot_->AddMessage(SampleMailBytes(SampleMail::PlainAscii));
  }
  // Security and the port that goes with it.
  void Use(std::uint16_t security) {
    // STLS begins on the plain port and upgrades there, while TLS has a port of its own. Serve
    // must have run, since dovecot_ is empty before it.
    Settings.Security = security;
    Settings.Port = security == SECURITY_TLS ? dovecot_->TlsPort() : dovecot_->Port();
  }
  // Both halves are needed: without the second, a log that never reached the password command
  // would pass as well.
  void ExpectPasswordMasked() {
    EXPECT_FALSE(Contains(log_.LogText(), "secret"));
    EXPECT_TRUE(Contains(log_.LogText(), std::string("SEND\n") + texts::kMaskedPassLine));
  }
  // Nothing of the login went over a session that was not accepted.
  void ExpectNothingSentAfterTls() {
    const std::string log = log_.LogText();
    // The search begins at the handshake because under STLS the log rightly holds a plain
    // "SEND\nSTLS" before it. After it no send is allowed at all, not even QUIT.
    const std::size_t start = log.find("START TLS\n\n");
    // Without the marker, start would be npos and substr below would throw, so the helper stops
    // here and shows the log.
    ASSERT_NE(start, std::string::npos) << log;
    EXPECT_FALSE(Contains(log.substr(start), "SEND\n")) << log;
    EXPECT_TRUE(log.ends_with("CLOSE SOCKET\n\n")) << log;
  }
  // Reads the profile itself and not the CertFingerprint variable, so a test can tell what was
  // stored from what is only held in memory. A missing key and an empty value both give "".
  std::string StoredFingerprint() const {
    char stored[kSettingsTextSize];
    GetPrivateProfileString("Network", "CertFingerprint", "", stored, sizeof stored, ProfilePath);
    return stored;
  }

  // The order of these members matters: trust_ is built from a file of certificates_, so
  // certificates_ must be declared first.
  TestCertificates certificates_;
  TrustOnly trust_{certificates_.CaFile()};
  std::optional<DovecotFixture> dovecot_;
};

class SecureModeTest : public TlsMailCheckTest, public testing::WithParamInterface<std::uint16_t> {};

std::string ModeName(const testing::TestParamInfo<std::uint16_t>& info) {
  return info.param == SECURITY_STLS ? "Stls" : "Tls";
}

// The host is "localhost" because the default certificate names it; with the CA trusted as well,
// no box may appear even though the check was opened by the user.
TEST_P(SecureModeTest, CheckSucceedsWithTheCaTrusted) {
  Serve(&certificates_);
  Use(GetParam());
  RunCheck(TRIGGER_OPEN, "localhost");
  ASSERT_EQ(check_.error, CHECKERR_NONE) << check_.failure << dovecot_->Log();
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(check_.messageCount, 1);
  ASSERT_EQ(OutsideCalls.listed.size(), 1u);
  EXPECT_EQ(OutsideCalls.listed[0]->subject, "Meeting tomorrow");

  const std::string log = log_.LogText();
  // Under STLS the command goes out in plain and is answered before the handshake; its 6 bytes are
  // "STLS" and the line end. Under TLS the handshake follows the connection directly, and the
  // greeting is the first thing received inside the session.
  const std::string upgrade = GetParam() == SECURITY_STLS
                                  ? "SEND\nSTLS\r\n-> 6/6bytes\n\nRECV\n+OK"
                                  : "CREATE SOCKET\n\nMAKE CONNECTION\n\nSTART TLS\n\nRECV\n+OK";
  EXPECT_TRUE(Contains(log, upgrade)) << log;
  EXPECT_LT(log.find("START TLS\n\n"), log.find("SEND\nUSER taro\r\n")) << log;
  // The trace counts the bytes of the command, not those of the TLS record: "TOP 1 0" and its line
  // end make 9.
  EXPECT_TRUE(Contains(log, "SEND\nTOP 1 0\r\n-> 9/9bytes\n\nRECV (Multi Line)\r\n+OK")) << log;
  EXPECT_TRUE(log.ends_with("CLOSE SOCKET\n\n")) << log;
  ExpectPasswordMasked();
}

// With only a foreign CA trusted, the chain cannot be verified, so the stored fingerprint is the
// one thing that can let this check through.
TEST_P(SecureModeTest, StoredFingerprintLetsAnUntrustedCertificatePass) {
  TestCertificates other;
  TrustOnly trustOther(other.CaFile());
  Serve(&certificates_);
  Use(GetParam());
  lstrcpyn(CertFingerprint, certificates_.Fingerprint().c_str(), kSettingsTextSize);
  RunCheck(TRIGGER_POLL, "localhost");
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(check_.messageCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, SecureModeTest, testing::Values(SECURITY_STLS, SECURITY_TLS), ModeName);

// Each case has one fault: either the CA is trusted and the name is wrong, or the name is right
// and the CA is unknown. The reason in the failure text therefore shows which test of the
// certificate refused it.
struct CertificateProblem {
  const char* name;
  std::uint16_t security;
  const char* subjectAltName;  // of the server certificate
  bool caTrusted;
  const char* reason;
};

class UnverifiedCertificateTest : public TlsMailCheckTest,
                                  public testing::WithParamInterface<CertificateProblem> {};

TEST_P(UnverifiedCertificateTest, PollFailsWithoutAMessageAndSendsNothingMore) {
  const CertificateProblem& problem = GetParam();
  TestCertificates served(problem.subjectAltName);
  // For an untrusted case the CA of the fixture's own certificates_ is trusted instead; it did not
  // sign the served certificate.
  TrustOnly trust(problem.caTrusted ? served.CaFile() : certificates_.CaFile());
  Serve(&served);
  Use(problem.security);
  RunCheck(TRIGGER_POLL, "localhost");
  EXPECT_EQ(check_.error, CHECKERR_CONNECT);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_TRUE(check_.failure.starts_with(texts::kCertificateNotVerified)) << check_.failure;
  EXPECT_TRUE(Contains(check_.failure, problem.reason)) << check_.failure;
  EXPECT_TRUE(Contains(log_.LogText(), "START TLS\n\nERR: CERTIFICATE NOT TRUSTED\nCLOSE SOCKET\n\n"));
  ExpectNothingSentAfterTls();
  // A poll asks no question, so it must not leave a fingerprint in the profile either.
  EXPECT_EQ(StoredFingerprint(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Problems, UnverifiedCertificateTest,
    testing::Values(
        CertificateProblem{"WrongHostNameStls", SECURITY_STLS, "DNS:mail.example.test", true, "hostname mismatch"},
        CertificateProblem{"WrongHostNameTls", SECURITY_TLS, "DNS:mail.example.test", true, "hostname mismatch"},
        CertificateProblem{"UntrustedStls", SECURITY_STLS, "DNS:localhost", false, kUnknownIssuer},
        CertificateProblem{"UntrustedTls", SECURITY_TLS, "DNS:localhost", false, kUnknownIssuer}),
    CaseName());

TEST_F(TlsMailCheckTest, YesTrustsTheCertificateAndStoresItsFingerprintAtOnce) {
  TestCertificates other;
  TrustOnly trustOther(other.CaFile());
  Serve(&certificates_);
  Use(SECURITY_STLS);
  // The answer has to be queued before the check, which raises the question while it runs.
  desktop_.AnswerMessageBoxes({IDYES});
  RunCheck(TRIGGER_OPEN, "localhost");
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  ASSERT_EQ(desktop_.MessageBoxes().size(), 1u);
  const MessageBoxRecord& box = desktop_.MessageBoxes()[0];
  EXPECT_EQ(box.style, UINT(MB_YESNO | MB_ICONQUESTION));
  EXPECT_TRUE(box.text.starts_with(texts::kCertificateNotVerified)) << box.text;
  EXPECT_TRUE(Contains(box.text, kUnknownIssuer)) << box.text;
  EXPECT_TRUE(Contains(box.text, "SHA-256: " + certificates_.Fingerprint())) << box.text;
  EXPECT_TRUE(box.text.ends_with(texts::kTrustCertificateQuestion)) << box.text;
  // Yes must reach both places: the profile, for later runs, and the variable, which the next
  // check in this process compares with.
  EXPECT_EQ(StoredFingerprint(), certificates_.Fingerprint());
  EXPECT_STREQ(CertFingerprint, certificates_.Fingerprint().c_str());
  ExpectPasswordMasked();

  // The CA is still unknown here, so this poll succeeds through the fingerprint alone. The record
  // of boxes covers both checks, and a count of 1 means the second asked nothing.
  RunCheck(TRIGGER_POLL, "localhost");
  EXPECT_EQ(check_.error, CHECKERR_NONE) << check_.failure;
  EXPECT_EQ(desktop_.MessageBoxes().size(), 1u);
}

// Here the CA is trusted and the name is wrong, so the question is shown to arise for a name
// mismatch too. The single box is the question itself: answering No brings up no further error
// box.
TEST_F(TlsMailCheckTest, NoEndsTheCheckWithoutLoggingIn) {
  TestCertificates served("DNS:mail.example.test");
  TrustOnly trust(served.CaFile());
  Serve(&served);
  Use(SECURITY_TLS);
  desktop_.AnswerMessageBoxes({IDNO});
  RunCheck(TRIGGER_OPEN, "localhost");
  EXPECT_EQ(check_.error, CHECKERR_CONNECT);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(Contains(BoxTexts()[0], "hostname mismatch"));
  ExpectNothingSentAfterTls();
  EXPECT_EQ(StoredFingerprint(), "");
  EXPECT_STREQ(CertFingerprint, "");
}

// A dovecot without a certificate answers STLS with -ERR. The check must not fall back to a plain
// login, hence no USER in the log; the plain connection still works, so it is ended with QUIT.
TEST_F(TlsMailCheckTest, StlsRefusedEndsLikeAFailedGreeting) {
  Serve(nullptr);
  Use(SECURITY_STLS);
  RunCheck(TRIGGER_OPEN, "localhost");
  EXPECT_EQ(check_.error, CHECKERR_CONNECT);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(BoxTexts()[0].starts_with(std::string(texts::kStlsRefused) + "\n-ERR")) << BoxTexts()[0];
  const std::string log = log_.LogText();
  EXPECT_FALSE(Contains(log, "USER")) << log;
  EXPECT_FALSE(Contains(log, "START TLS")) << log;
  EXPECT_TRUE(Contains(log, "SEND\nQUIT\r\n")) << log;
}

TEST_F(TlsMailCheckTest, TlsWithAPlainServerFailsTheHandshakeAndSendsNothing) {
  Serve(nullptr);
  Use(SECURITY_TLS);
  // Use has just set the TLS port, so the plain port must be put in after it. The server there
  // speaks first in plain text, which the client cannot read as a handshake.
  Settings.Port = dovecot_->Port();
  RunCheck(TRIGGER_OPEN, "localhost");
  EXPECT_EQ(check_.error, CHECKERR_CONNECT);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(BoxTexts()[0].starts_with(std::string(texts::kTlsHandshakeFailed) + "\n" + texts::kReasonLabel))
      << BoxTexts()[0];
  EXPECT_GT(BoxTexts()[0].size(), std::string(texts::kTlsHandshakeFailed).size() + 8) << "the cause is named";
  EXPECT_TRUE(Contains(log_.LogText(), "START TLS\n\nERR: TLS HANDSHAKE\nCLOSE SOCKET\n\n")) << log_.LogText();
  ExpectNothingSentAfterTls();
}

TEST_F(TlsMailCheckTest, StlsRefusalTraceIsThatOfAnyCommand) {
  Pop3ScriptServer server(Pop3Session()
                              .Greeting("+OK ready\r\n")
                              .Expect("STLS\r\n").Reply("-ERR no\r\n")
                              .Expect("QUIT\r\n").Reply("+OK\r\n"));
  Settings.Security = SECURITY_STLS;
  Settings.Port = server.Port();
  RunCheck(TRIGGER_POLL);
  EXPECT_EQ(check_.error, CHECKERR_CONNECT);
  // The whole log is compared, so an extra or missing step fails too. A send counts against the
  // length of the command, as 6/6 for STLS; a receive counts against a 512-byte buffer, as 9/512
  // for "-ERR no" and its line end.
  EXPECT_EQ(log_.LogText(),
            "CREATE SOCKET\n\n"
            "MAKE CONNECTION\n\n"
            "RECV\n+OK ready\r\n-> 11/512bytes\n\n"
            "SEND\nSTLS\r\n-> 6/6bytes\n\n"
            "RECV\n-ERR no\r\n-> 9/512bytes\n\n"
            "SEND\nQUIT\r\n-> 6/6bytes\n\n"
            "RECV\n+OK\r\n-> 5/512bytes\n\n"
            "CLOSE SOCKET\n\n");
}

// Bytes sent in plain after "+OK" to STLS could be an attacker's: they must
// not stand as the reply to USER inside the session.
TEST_F(TlsMailCheckTest, PlainBytesAfterTheStlsReplyAreDropped) {
  // The server sends both lines in one plain write before the handshake, so the second can arrive
  // together with the reply to STLS.
  TlsTestServer server(TlsServerOptions{certificates_.CertificateFile(), certificates_.KeyFile(),
                                        TlsServerBehaviour::Echo, 0, "+OK begin\r\n-ERR injected\r\n"});
  Settings.Security = SECURITY_STLS;
  Settings.Port = server.Port();
  RunCheck(TRIGGER_OPEN, "localhost");
  // The echoing server answers USER with the line itself.
  ASSERT_FALSE(BoxTexts().empty());
  // The echoed "USER taro" begins with neither +OK nor -ERR, which makes it a bad reply. Had the
  // leftover line been kept, it would have been taken as the answer and its text shown in the box.
  EXPECT_EQ(BoxTexts()[0], texts::kBadServerReply);
  for (const std::string& text : BoxTexts()) EXPECT_FALSE(Contains(text, "injected")) << text;
  EXPECT_TRUE(Contains(log_.LogText(), "SEND\nUSER taro\r\n-> 11/11bytes\n\nRECV\nUSER taro\r\n")) << log_.LogText();
}

TEST(TlsCheckCommandTest, CheckCommandHonoursSecurityAndTheTrustedFingerprint) {
  TestCertificates served;
  TestCertificates other;
  TrustOnly trust(other.CaFile());
  DovecotFixture dovecot(TaroWith(&served));
  dovecot.AddMessage(SampleMailBytes(SampleMail::PlainAscii));
  TraceLogCapture directory(false);
  const std::string profile = directory.Directory() + "/zupo.ini";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // command reads it. The password is not written here; it comes from the environment.
  std::ofstream(profile) << "[Network]\nHOST=localhost\nUSER=taro\nSecurity=2\nPort=" << dovecot.TlsPort() << "\n";
  setenv("ZUPO_PASSWORD", "secret", 1);

  std::ostringstream out, err;
  // The refusal shows in status 1 and on the error stream, while the output stream stays empty, so
  // a reader of the mail list never meets an error text.
  EXPECT_EQ(RunCheckCommand(profile.c_str(), out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(Contains(err.str(), "サーバの証明書を確認できません")) << err.str();
  EXPECT_TRUE(Contains(err.str(), kUnknownIssuer)) << err.str();
  // The second line gives the fingerprint and the line that trusts it; the
  // user follows it.
  const std::string hint = err.str().substr(err.str().find('\n') + 1);
  EXPECT_TRUE(Contains(hint, profile)) << hint;
  EXPECT_TRUE(Contains(hint, "CertFingerprint=" + served.Fingerprint())) << hint;

  // Appending works because [Network] is the last section of the file, so the new key falls into
  // it.
  std::ofstream(profile, std::ios::app) << "CertFingerprint=" << served.Fingerprint() << "\n";
  std::ostringstream trustedOut, trustedErr;
  EXPECT_EQ(RunCheckCommand(profile.c_str(), trustedOut, trustedErr), 0) << trustedErr.str();
  // One line for each mail with tabs between the fields: number, sender's name, address and
  // subject.
  EXPECT_EQ(trustedOut.str(), "1\tJohn Smith\tjohn@example.com\tMeeting tomorrow\n");
  unsetenv("ZUPO_PASSWORD");
}

}  // namespace
