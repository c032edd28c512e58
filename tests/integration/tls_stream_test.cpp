// The TLS stream of the socket layer against an OpenSSL server on 127.0.0.1:
// verification of the chain and the name, the fingerprint, SNI, the traffic
// through send and recv, refused protocols, time-outs and the end of a session.
#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/net/tls.h"
#include "platform/core/net/winsock.h"
#include "support/case_name.h"
#include "tls_test_certificates.h"
#include "tls_test_server.h"

namespace {

// A test calls Serve, then Start, which needs the port of the running server. Leave is for tests
// that read what the server recorded; otherwise TearDown ends the connection.
class TlsStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
    SetSocketTimeout(10);
  }
  void TearDown() override {
    // The socket must close before the server is destroyed: the server's destructor joins its
    // thread, which may be waiting for the client to leave and would otherwise sit out its wait
    // limit.
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    server_.reset();
    SetSocketTimeout(60);
    WSACleanup();
  }

  void Serve(TlsServerBehaviour behaviour, int maxVersion = 0) {
    // The empty last option skips the plain STLS preamble, so the server goes straight to the
    // handshake.
    server_.emplace(
        TlsServerOptions{certificates_.CertificateFile(), certificates_.KeyFile(), behaviour, maxVersion, ""});
  }

  // Connects to the server and starts TLS for the host.
  bool Start(const char* host) {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    SOCKADDR_IN address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server_->Port());
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    EXPECT_EQ(connect(socket_, &address, sizeof address), 0);
    const std::shared_ptr<const TlsVerifyResult> session = StartTls(socket_, host);
    EXPECT_NE(session, nullptr);
    int handshake;
    // The handshake never blocks, so it is called again every millisecond until it succeeds or
    // fails. The socket time-out ends the loop when the server stays silent.
    while ((handshake = HandshakeWithoutWaiting(socket_)) == SOCKET_NOT_YET) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Copied after the loop because the handshake fills in the result. The check for null is
    // needed since the expectation above does not stop the function.
    if (session) result_ = *session;
    return handshake == 0;
  }

  // Ends the connection and waits for the server to notice.
  void Leave() {
    closesocket(socket_);
    // Marks the socket as closed so that TearDown does not close it a second time.
    socket_ = INVALID_SOCKET;
    server_->Wait();
  }

  TestCertificates certificates_;
  TrustOnly trust_{certificates_.CaFile()};
  std::optional<TlsTestServer> server_;
  SOCKET socket_ = INVALID_SOCKET;
  TlsVerifyResult result_;
};

struct NameCase {
  const char* name;
  const char* host;
  bool trusted;
  const char* reason;      // empty when trusted
  const char* serverName;  // the SNI the server receives
};

class TlsNameTest : public TlsStreamTest, public testing::WithParamInterface<NameCase> {};

TEST_P(TlsNameTest, CertificateMustNameTheHost) {
  const NameCase& c = GetParam();
  Serve(TlsServerBehaviour::Echo);
  // Holds for the mismatching names too: a wrong name changes the verdict but does not break the
  // handshake.
  ASSERT_TRUE(Start(c.host)) << result_.reason;
  EXPECT_TRUE(result_.established);
  EXPECT_EQ(result_.trusted, c.trusted);
  EXPECT_EQ(result_.reason, c.reason);
  EXPECT_EQ(result_.fingerprint, certificates_.Fingerprint());
  // The server thread writes the name it received, so it must have ended before ServerName is
  // read.
  Leave();
  EXPECT_EQ(server_->ServerName(), c.serverName);
}

// The default certificate names localhost and 127.0.0.1. A DNS name does not cover its subdomains,
// so pop.localhost fails. For the two addresses the server receives no name, as SNI carries host
// names only.
INSTANTIATE_TEST_SUITE_P(
    Hosts, TlsNameTest,
    testing::Values(NameCase{"NameInCertificate", "localhost", true, "", "localhost"},
                    NameCase{"AddressInCertificate", "127.0.0.1", true, "", ""},
                    NameCase{"OtherName", "mail.example.test", false, "hostname mismatch", "mail.example.test"},
                    NameCase{"SubdomainOfTheName", "pop.localhost", false, "hostname mismatch", "pop.localhost"},
                    NameCase{"OtherAddress", "127.0.0.2", false, "IP address mismatch", ""}),
    CaseName());

TEST_F(TlsStreamTest, CertificateOfAnUnknownCaIsNotTrusted) {
  TestCertificates other;
  TrustOnly trustOther(other.CaFile());
  Serve(TlsServerBehaviour::Echo);
  ASSERT_TRUE(Start("localhost"));
  EXPECT_FALSE(result_.trusted);
  EXPECT_EQ(result_.reason, "unable to get local issuer certificate");
  EXPECT_EQ(result_.fingerprint, certificates_.Fingerprint());
}

TEST_F(TlsStreamTest, SendAndRecvCarryThePlainBytes) {
  Serve(TlsServerBehaviour::Echo);
  ASSERT_TRUE(Start("localhost"));
  for (const std::string line : {"STAT\r\n", "TOP 1 0\r\n"}) {
    ASSERT_EQ(send(socket_, line.data(), int(line.size()), 0), int(line.size()));
    char buffer[64] = {};
    // One byte of the zeroed buffer is held back, so the text stays terminated for the comparison
    // below.
    ASSERT_EQ(recv(socket_, buffer, sizeof buffer - 1, 0), int(line.size()));
    EXPECT_EQ(std::string(buffer), line);
  }
}

TEST_F(TlsStreamTest, ProtocolOlderThanTls12IsRefused) {
  // The server is capped at TLS 1.1 and lowers its own security level to allow it, so the refusal
  // comes from the client.
  Serve(TlsServerBehaviour::Echo, TLS1_1_VERSION);
  EXPECT_FALSE(Start("localhost"));
  EXPECT_FALSE(result_.established);
  EXPECT_FALSE(result_.reason.empty());
  char buffer[16];
  // After a failed handshake the socket must not carry data in plain: both directions report an
  // error.
  EXPECT_EQ(send(socket_, "QUIT\r\n", 6, 0), SOCKET_ERROR);
  EXPECT_EQ(recv(socket_, buffer, sizeof buffer, 0), SOCKET_ERROR);
}

TEST_F(TlsStreamTest, HandshakeEndsWithTheSocketTimeout) {
  // Replaces the longer time-out of SetUp, and must come before Start for the handshake to be
  // bound by it.
  SetSocketTimeout(1);
  Serve(TlsServerBehaviour::NoHandshake);
  EXPECT_FALSE(Start("localhost"));
  EXPECT_FALSE(result_.established);
  EXPECT_NE(result_.reason.find("time-out"), std::string::npos) << result_.reason;
}

TEST_F(TlsStreamTest, SilentServerFailsTheReceiveAtItsDeadline) {
  SetSocketTimeout(1);
  Serve(TlsServerBehaviour::SilentSession);
  // The handshake has to succeed here, so the error below comes from waiting for data and not from
  // setting up the session.
  ASSERT_TRUE(Start("localhost"));
  ASSERT_EQ(send(socket_, "STAT\r\n", 6, 0), 6);
  char buffer[16];
  EXPECT_EQ(recv(socket_, buffer, sizeof buffer, 0), SOCKET_ERROR);
}

class TlsEndTest : public TlsStreamTest, public testing::WithParamInterface<TlsServerBehaviour> {};

// The caller sees 0 from recv, as on a plain socket, whether the server announced the end with
// close_notify or just closed the connection.
TEST_P(TlsEndTest, EndOfTheSessionReadsAsTheEndOfTheConnection) {
  Serve(GetParam());
  ASSERT_TRUE(Start("localhost"));
  char buffer[16];
  EXPECT_EQ(recv(socket_, buffer, sizeof buffer, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, TlsEndTest,
                         testing::Values(TlsServerBehaviour::CloseNotify, TlsServerBehaviour::CloseAbruptly),
                         [](const auto& info) {
                           return info.param == TlsServerBehaviour::CloseNotify ? "CloseNotify" : "CloseAbruptly";
                         });

TEST(TlsStart, SocketThatIsNotOpenIsRefused) {
  EXPECT_EQ(StartTls(SOCKET(77), "localhost"), nullptr);
  // An error and not SOCKET_NOT_YET, so a loop like the one in Start ends at once.
  EXPECT_EQ(HandshakeWithoutWaiting(SOCKET(77)), SOCKET_ERROR);
}

}  // namespace
