// The trace log of one whole check, byte for byte.
#include <gtest/gtest.h>

#include "check_fixture.h"
#include "pop3_script_server/pop3_script_server.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

using TraceTranscriptTest = CheckFixture;

TEST_F(TraceTranscriptTest, WholeCheckOfOneMessage) {
  // The block is 34 bytes long (5 + 11 + 13 + 2 + 3), the total logged for the multi-line reply
  // below; changing it means changing that number.
  const std::string block = "+OK\r\nFrom: a@x\r\nSubject: hi\r\n\r\n.\r\n";
  Pop3ScriptServer server(LoggedIn()
                              .Expect("STAT\r\n").Reply("+OK 1 120\r\n")
                              .Expect("TOP 1 0\r\n").Reply(block)
                              .Expect("QUIT\r\n").Reply("+OK bye\r\n"));
  Settings.Port = server.Port();
  RunCheck(TRIGGER_POLL);
  ASSERT_EQ(check_.error, CHECKERR_NONE);
  // Single-line entries show the bytes moved against the buffer size or the length to send: "+OK
  // ready" with its line end gives 11/512. The PASS entry shows the masked text, but its 13 bytes
  // are those of the real line, "PASS secret" and CR LF.
  const std::string expected = std::string() +
      "CREATE SOCKET\n\n"
      "MAKE CONNECTION\n\n"
      "RECV\n+OK ready\r\n-> 11/512bytes\n\n"
      "SEND\nUSER taro\r\n-> 11/11bytes\n\n"
      "RECV\n+OK\r\n-> 5/512bytes\n\n"
      "SEND\n" + texts::kMaskedPassLine + "-> 13/13bytes\n\n"
      "RECV\n+OK\r\n-> 5/512bytes\n\n"
      "SEND\nSTAT\r\n-> 6/6bytes\n\n"
      "RECV\n+OK 1 120\r\n-> 11/512bytes\n\n"
      "SEND\nTOP 1 0\r\n-> 9/9bytes\n\n"
      "RECV (Multi Line)\r\n" + block + "-> 34bytes\n\n"
      "SEND\nQUIT\r\n-> 6/6bytes\n\n"
      "RECV\n+OK bye\r\n-> 9/512bytes\n\n"
      "CLOSE SOCKET\n\n";
  EXPECT_EQ(log_.LogText(), expected);
}

}  // namespace
