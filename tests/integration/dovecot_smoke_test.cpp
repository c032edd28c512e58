// The dovecot fixture serves the sample mails to a raw POP3 conversation over
// plain POSIX sockets, bytes unchanged.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "dovecot_fixture.h"
#include "sample_mails.h"

namespace {

// A blocking client for one connection. The server speaks first, so its greeting must be read with
// Line before the first Command; otherwise every reply would be taken for the one after it.
class RawPop3 {
 public:
  explicit RawPop3(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawPop3() { ::close(fd_); }

  bool Connected() const { return connected_; }

  // The reply up to and including the terminator given.
  std::string Read(const std::string& terminator) {
    // The whole buffer is searched each time, so a terminator split between two recv calls is
    // still found.
    while (buffer_.find(terminator) == std::string::npos) {
      char chunk[1024];
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      // On a closed connection or an error the caller gets whatever arrived, without the
      // terminator, and the buffer is left empty.
      if (n <= 0) return std::exchange(buffer_, {});
      buffer_.append(chunk, std::size_t(n));
    }
    const std::size_t end = buffer_.find(terminator) + terminator.size();
    std::string reply = buffer_.substr(0, end);
    // Bytes beyond the terminator stay for the next Read.
    buffer_.erase(0, end);
    return reply;
  }
  std::string Line() { return Read("\r\n"); }

  // Give the longer terminator only for a multi-line reply; after a one-line reply Read would keep
  // waiting for it.
  std::string Command(const std::string& line, const std::string& terminator = "\r\n") {
    const std::string sent = line + "\r\n";
    ::send(fd_, sent.data(), sent.size(), MSG_NOSIGNAL);
    return Read(terminator);
  }

  void LogIn(const DovecotFixture& server) {
    ASSERT_TRUE(Connected());
    ASSERT_EQ(Line().substr(0, 3), "+OK");
    ASSERT_EQ(Command("USER " + server.User()).substr(0, 3), "+OK");
    ASSERT_EQ(Command("PASS " + server.Password()).substr(0, 3), "+OK");
  }

 private:
  int fd_;
  bool connected_ = false;
  std::string buffer_;
};

// The 4 keeps the blank line that ends the header. The message must contain one.
std::string HeaderOf(const std::string& message) { return message.substr(0, message.find("\r\n\r\n") + 4); }

TEST(DovecotSmoke, ServesEverySampleHeaderAsDelivered) {
  DovecotFixture server;
  for (SampleMail mail : kAllSampleMails) server.AddMessage(SampleMailBytes(mail));

  RawPop3 pop(server.Port());
  pop.LogIn(server);
  // Six characters are "+OK ", a one-digit count and the space after it.
  EXPECT_EQ(pop.Command("STAT").substr(0, 6), "+OK " + std::to_string(kAllSampleMails.size()) + " ");
  for (std::size_t i = 0; i < kAllSampleMails.size(); ++i) {
    const SampleMail mail = kAllSampleMails[i];
    // TOP with 0 lines returns the header and its blank line, and POP3 numbers messages from 1, so
    // index 0 is message 1.
    const std::string reply = pop.Command("TOP " + std::to_string(i + 1) + " 0", "\r\n.\r\n");
    EXPECT_EQ(reply, "+OK\r\n" + HeaderOf(SampleMailBytes(mail)) + ".\r\n") << SampleMailName(mail);
  }
  EXPECT_EQ(pop.Command("QUIT").substr(0, 3), "+OK");
}

TEST(DovecotSmoke, EmptiedMailboxAndWrongPassword) {
  DovecotFixture server;
  server.AddMessage(SampleMailBytes(SampleMail::PlainAscii));
  server.RemoveAll();
  {
    // The inner scope closes this session before the next one opens on the same mailbox.
    RawPop3 pop(server.Port());
    pop.LogIn(server);
    EXPECT_EQ(pop.Command("STAT"), "+OK 0 0\r\n");
    pop.Command("QUIT");
  }
  // LogIn would assert that PASS succeeds, so the steps are done by hand here.
  RawPop3 pop(server.Port());
  ASSERT_EQ(pop.Line().substr(0, 3), "+OK");
  ASSERT_EQ(pop.Command("USER " + server.User()).substr(0, 3), "+OK");
  EXPECT_EQ(pop.Command("PASS wrong").substr(0, 4), "-ERR");
}

}  // namespace
