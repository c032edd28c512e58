// zupo --check, run in-process against the scripted POP3 server.
#include "app/check_command.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <fstream>
#include <functional>
#include <sstream>
#include <streambuf>

#include "mailcheck/header_cache.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/program_calls.h"
#include "platform/core/store/cache_file.h"
#include "recording_program_calls.h"
#include "pop3_script_server/pop3_script_server.h"
#include "mailcheck/sasl.h"
#include "settings/password_scrambler.h"
#include "settings/settings_record.h"
#include "scripted_sockets.h"
#include "trace_log_capture.h"

namespace {

// Runs the command on a profile in the test directory and collects both output streams. SetUp
// offers the password "secret" through the environment and no saved one; a test that needs another
// source changes this before Run. The server is made before the profile, because WriteProfile
// needs its port.
class CheckCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    // The last argument overwrites a value that is already set, so the result does not depend on
    // the shell that started the tests.
    setenv("ZUPO_PASSWORD", "secret", 1);
    SavedPassword[0] = '\0';
    InstallRecordingProgramCalls();
  }
  void TearDown() override {
    RemoveProgramCalls();
    // The environment belongs to the whole process, and a value left behind would reach later
    // tests.
    unsetenv("ZUPO_PASSWORD");
  }

  // A profile naming the server, with extra lines for its [Network] section.
  std::string WriteProfile(std::uint16_t port, const std::string& network = "",
                           const std::string& rest = "") {
    std::string path = directory_.Directory() + "/check.ini";
    // The extra network lines follow Timeout and so still fall under [Network]; rest comes last
    // and has to bring its own section header. The stream is a temporary that closes at the end of
    // the statement, so the text is in the file before Run reads it. A second call replaces the
    // first profile.
    std::ofstream(path) << "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" << port << "\nTimeout=5\n"
                        << network << rest;
    return path;
  }
  int Run(const std::string& profile) {
    // Both streams are emptied first, so a test that runs the command several times sees the
    // output of the latest run alone.
    out_.str("");
    err_.str("");
    return RunCheckCommand(profile.c_str(), out_, err_);
  }

  TraceLogCapture directory_{false};
  std::ostringstream out_;
  std::ostringstream err_;
};

// Plays the conversation up to an accepted login and leaves it open, so that a test can append its
// own STAT, TOP or CAPA steps. The password is part of the expected PASS line, so a run that sends
// a different one does not match the script.
Pop3Session Login(const std::string& password = "secret") {
  return Pop3Session()
      .Greeting("+OK ready\r\n")
      .Expect("USER taro\r\n").Reply("+OK\r\n")
      .Expect("PASS " + password + "\r\n").Reply("+OK\r\n");
}

TEST_F(CheckCommandTest, ListsTheMailboxInUtf8) {
  Pop3ScriptServer server(
      Login()
          .Expect("STAT\r\n").Reply("+OK 3 900\r\n")
          .Expect("TOP 1 0\r\n")
          .Reply("+OK\r\nFrom: =?ISO-2022-JP?B?GyRCOzNFREJATzobKEI=?= <yamada@example.jp>\r\n"
                 "Subject: =?ISO-2022-JP?B?GyRCMnE1RCROJCpDTiRpJDsbKEI=?=\r\n\r\n.\r\n")
          .Expect("TOP 2 0\r\n").Reply("+OK\r\nDate: today\r\n\r\n.\r\n")
          .Expect("TOP 3 0\r\n").Reply("+OK\r\nFrom: odd\taddress@x\r\nSubject: plain\r\n\r\n.\r\n")
          .Expect("QUIT\r\n").Reply("+OK\r\n"));
  EXPECT_EQ(Run(WriteProfile(server.Port())), 0);
  EXPECT_EQ(server.Failures(), std::vector<std::string>{});
  // The fields are number, sender name, address and subject, parted by tabs. Message 2 has neither
  // From nor Subject and keeps its three tabs, so the columns stay countable. Message 3 has no
  // angle brackets, so the whole sender text fills both name and address, and its own tab becomes
  // a blank because it would otherwise add a column.
  EXPECT_EQ(out_.str(),
            "1\t山田太郎\tyamada@example.jp\t会議のお知らせ\n"
            "2\t\t\t\n"
            "3\todd address@x\todd address@x\tplain\n");
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(OutsideCalls.placements, 0);  // no list window in this mode
}

// With FastCheck=1 each run leaves its header results by unique id in an
// owner-only cache file, which the next run uses; a damaged file is ignored
// and written anew.
TEST_F(CheckCommandTest, FastCheckKeepsItsCacheFileFromRunToRun) {
  // Puts the cache below the test directory, so the run neither reads nor changes the cache of the
  // user who runs the tests.
  setenv("XDG_CACHE_HOME", (directory_.Directory() + "/cache").c_str(), 1);
  const std::string capa = "+OK\r\nUIDL\r\nPIPELINING\r\n.\r\n";
  const std::string uidl = "+OK\r\n1 aaa\r\n2 bbb\r\n.\r\n";
  // With tops the script expects the full UIDL listing and one TOP for each message; without it,
  // just the short exchange of a run that can use its cache file.
  auto session = [&](bool tops) {
    Pop3Session s = Login().Expect("CAPA\r\n").Reply(capa).Expect("STAT\r\n").Reply("+OK 2 200\r\n");
    // Count and size as the file keeps them: the last id alone.
    if (!tops) return s.Expect("UIDL 2\r\n").Reply("+OK 2 bbb\r\n").Expect("QUIT\r\n").Reply("+OK\r\n");
    s.Expect("UIDL\r\n").Reply(uidl);
    s.Expect("TOP 1 0\r\n").Reply("+OK\r\nFrom: A <a@x>\r\nSubject: one\r\n\r\n.\r\n");
    s.Expect("TOP 2 0\r\n").Reply("+OK\r\nFrom: B <b@x>\r\nSubject: two\r\n\r\n.\r\n");
    return s.Expect("QUIT\r\n").Reply("+OK\r\n");
  };
  // One session for each run below, in this order: no cache file yet, a usable one, a damaged one.
  Pop3ScriptServer server({session(true), session(false), session(true)});
  const std::string profile = WriteProfile(server.Port(), "FastCheck=1\n");
  const std::string listing = "1\tA\ta@x\tone\n2\tB\tb@x\ttwo\n";

  EXPECT_EQ(Run(profile), 0) << err_.str();
  EXPECT_EQ(out_.str(), listing);
  // Built from the same host, port and user as the profile, so it leads to the file the command
  // has written.
  const std::string key = CacheFileKey(CacheOwner{"127.0.0.1", server.Port(), "taro", 1});
  const std::string path = CacheFilePath(key);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
  // The mask keeps the permission bits alone: read and write for the owner, nothing for group and
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_EQ(Run(profile), 0) << err_.str();  // no listing and no TOP
  EXPECT_EQ(out_.str(), listing);

  // Opening for both reading and writing keeps the old content, so this changes the byte at offset
  // 40 and leaves the length as it was. The damage therefore cannot be noticed by the file's size.
  // The temporary stream closes at the end of the statement, before the next run reads the file.
  std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).seekp(40).put('#');
  EXPECT_EQ(Run(profile), 0) << err_.str();  // damaged: every TOP again
  EXPECT_EQ(out_.str(), listing);
  // The file reads back under the same key, which shows that the third run replaced the damaged
  // one.
  EXPECT_TRUE(ReadCacheFile(key));
  EXPECT_EQ(server.Failures(), std::vector<std::string>{});
  unsetenv("XDG_CACHE_HOME");
}

// A FIFO or a directory planted at the cache file's path is no cache: the
// check neither waits on it nor fails for it, and ends within its Timeout.
TEST_F(CheckCommandTest, FifoOrDirectoryAtTheCachePathIsPassedOver) {
  setenv("XDG_CACHE_HOME", (directory_.Directory() + "/cache").c_str(), 1);
  const Pop3Session session = Login()
                                  .Expect("CAPA\r\n").Reply("+OK\r\nUIDL\r\n.\r\n")
                                  .Expect("STAT\r\n").Reply("+OK 1 100\r\n")
                                  .Expect("UIDL\r\n").Reply("+OK\r\n1 aaa\r\n.\r\n")
                                  .Expect("TOP 1 0\r\n").Reply("+OK\r\nFrom: A <a@x>\r\nSubject: one\r\n\r\n.\r\n")
                                  .Expect("QUIT\r\n").Reply("+OK\r\n");
  for (const bool fifo : {true, false}) {
    Pop3ScriptServer server(session);
    const std::string profile = WriteProfile(server.Port(), "FastCheck=1\n");  // Timeout=5
    // The port is part of the key, so the path has to be worked out anew for each pass's server.
    const std::string path = CacheFilePath(CacheFileKey(CacheOwner{"127.0.0.1", server.Port(), "taro", 1}));
    // The FIFO or directory must be in place before the command runs, so the test makes the parent
    // folder itself. On the second pass the folder exists already, which create_directories
    // accepts.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0600) : mkdir(path.c_str(), 0700), 0);
    // The command runs on another thread so that a blocking open shows as a missed deadline and
    // not as a hung test. Until get returns, out_ and err_ are in use by that thread.
    auto run = std::async(std::launch::async, [&] { return Run(profile); });
    if (run.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the check waits on the FIFO";
      // Opening the write end releases a reader that is blocked in its own open, and closing it
      // gives that reader the end of file, so get below can return. O_NONBLOCK makes this open
      // fail at once when there is no reader, where it would otherwise wait for one.
      close(open(path.c_str(), O_WRONLY | O_NONBLOCK));  // lets it go
    }
    EXPECT_EQ(run.get(), 0) << (fifo ? "FIFO: " : "directory: ") << err_.str();
    EXPECT_EQ(out_.str(), "1\tA\ta@x\tone\n");
    EXPECT_EQ(server.Failures(), std::vector<std::string>{});
  }
  unsetenv("XDG_CACHE_HOME");
}

// Both sources are present here: "stored" in the profile and "secret" from SetUp. The script
// expects PASS stored, so a run that took the environment's password would not get through.
TEST_F(CheckCommandTest, SavedPasswordIsPreferredToTheEnvironment) {
  char scrambled[kSettingsTextSize];
  // The profile holds the password in scrambled form, so the test has to write it that way.
  ScramblePassword("stored", scrambled);
  Pop3ScriptServer server(Login("stored").Expect("STAT\r\n").Reply("+OK 0 0\r\n")
                              .Expect("QUIT\r\n").Reply("+OK\r\n"));
  EXPECT_EQ(Run(WriteProfile(server.Port(), "SavePasswd=1\nPASS=" + std::string(scrambled) + "\n")), 0);
  // An empty mailbox prints nothing, not even a heading.
  EXPECT_EQ(out_.str(), "");
}

// The script still expects QUIT after the refusal. The server's line comes first with its CR LF
// reduced to one line feed, followed by a hint that names the environment variable, since that is
// where the refused password came from.
TEST_F(CheckCommandTest, NegativeReplyIsReportedWithoutItsLineEnd) {
  Pop3ScriptServer server(Pop3Session()
                              .Greeting("+OK\r\n")
                              .Expect("USER taro\r\n").Reply("+OK\r\n")
                              .Expect("PASS secret\r\n").Reply("-ERR [AUTH] Authentication failed.\r\n")
                              .Expect("QUIT\r\n").Reply("+OK\r\n"));
  EXPECT_EQ(Run(WriteProfile(server.Port())), 1);
  EXPECT_EQ(err_.str(),
            "-ERR [AUTH] Authentication failed.\n"
            "ZUPO_PASSWORD で渡したパスワードが拒否されました。ZUPO_PASSWORD の値を確かめてください\n");
  EXPECT_EQ(out_.str(), "");
}

// What could only fail on the server is not sent: the check ends before it
// connects, with its own line and what to do.
TEST_F(CheckCommandTest, NoLoginNameOrNoPasswordFailsBeforeConnecting) {
  struct Case {
    const char* name;
    const char* user;
    const char* environmentPassword;  // nullptr: unset
    std::string expected;
  };
  const std::string noPassword =
      "パスワードがありません\n"
      "パスワードが保存されていません。ZUPO_PASSWORD=パスワード zupo --check で渡すか、"
      "zupo で「パスワードを保存する」を選んでください\n";
  const Case cases[] = {
      {"no password at all", "taro", nullptr, noPassword},
      {"an empty ZUPO_PASSWORD", "taro", "", noPassword},
      {"an empty login name", "", "secret",
       "ログイン名がありません\n%s の [Network] USER が空です。zupo の一般的な設定でログイン名を入れてください\n"},
  };
  for (const Case& c : cases) {
    // Set or unset on every pass, because a case would otherwise inherit the state the previous
    // one left.
    if (c.environmentPassword) {
      setenv("ZUPO_PASSWORD", c.environmentPassword, 1);
    } else {
      unsetenv("ZUPO_PASSWORD");
    }
    // The script is empty: the server is there to supply a port and to count sessions, and that
    // count must stay 0.
    Pop3ScriptServer server{Pop3Session()};
    const std::string profile = directory_.Directory() + "/check.ini";
    // Written out here because WriteProfile fixes the user name to taro, and one case needs it
    // empty.
    std::ofstream(profile) << "[Network]\nHOST=127.0.0.1\nUSER=" << c.user << "\nPort=" << server.Port() << "\n";
    EXPECT_EQ(Run(profile), 1) << c.name;
    std::string expected = c.expected;
    // The profile's path is known only at run time, so the table marks its place with %s. Texts
    // without the mark are compared as they are.
    if (const auto at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, profile);
    EXPECT_EQ(err_.str(), expected) << c.name;
    EXPECT_EQ(server.SessionsPlayed(), 0) << c.name;
  }
}

// The same kind of refusal as for the environment's password, but the hint must now point to the
// profile that holds the saved one.
TEST_F(CheckCommandTest, RefusedSavedPasswordNamesTheProfile) {
  char scrambled[kSettingsTextSize];
  ScramblePassword("stored", scrambled);
  Pop3ScriptServer server(Pop3Session()
                              .Greeting("+OK\r\n")
                              .Expect("USER taro\r\n").Reply("+OK\r\n")
                              .Expect("PASS stored\r\n").Reply("-ERR no\r\n")
                              .Expect("QUIT\r\n").Reply("+OK\r\n"));
  const std::string profile = WriteProfile(server.Port(), "SavePasswd=1\nPASS=" + std::string(scrambled) + "\n");
  EXPECT_EQ(Run(profile), 1);
  EXPECT_EQ(err_.str(), "-ERR no\n" + profile +
                            " に保存されたパスワードが拒否されました。zupo の再接続でパスワードを入れ直し、"
                            "「パスワードを保存する」を選んでください\n");
}

TEST_F(CheckCommandTest, PasswordWithALineBreakIsRefusedUnsentWithoutTheEnvironmentHint) {
  // Sent as it stands, this would reach the server as two lines, PASS pw and then DELE 1 as a
  // command of its own. The expected text is the whole of standard error, so a further hint about
  // ZUPO_PASSWORD would fail the comparison.
  setenv("ZUPO_PASSWORD", "pw\r\nDELE 1", 1);
  Pop3ScriptServer server{Pop3Session()};
  EXPECT_EQ(Run(WriteProfile(server.Port())), 1);
  EXPECT_EQ(err_.str(), "ユーザ名、パスワードまたはホスト名に改行が含まれています\n");
}

TEST_F(CheckCommandTest, FailedConnectionNamesHostPortAndProfile) {
  std::uint16_t port;
  {
    // The server is destroyed at the end of the block, which leaves a port number that no server
    // of this test listens on any more.
    Pop3ScriptServer gone{Pop3Session()};
    port = gone.Port();
  }
  const std::string profile = WriteProfile(port);
  EXPECT_EQ(Run(profile), 1);
  EXPECT_EQ(err_.str(), "接続に失敗しました\n接続先: 127.0.0.1 ポート " + std::to_string(port) + " (" +
                            profile + " の [Network] HOST と Port)\n");
}

// An empty HOST and a name that does not resolve share the same first line; the second line tells
// them apart, here by naming the empty key in the profile.
TEST_F(CheckCommandTest, EmptyHostNamesTheProfile) {
  std::string path = directory_.Directory() + "/check.ini";
  std::ofstream(path) << "[Network]\nHOST=\nUSER=taro\n";
  EXPECT_EQ(Run(path), 1);
  EXPECT_EQ(err_.str(), "ホストが見つかりません\n" + path +
                            " の [Network] HOST が空です。zupo の一般的な設定で POP サーバを入れてください\n");
}

TEST_F(CheckCommandTest, NoProfileAnywhereSaysWhereItLooked) {
  const std::string config = directory_.Directory() + "/config";
  // Points the second place searched at a folder that does not exist in the test directory, so
  // that a real profile of the user cannot be found and change the result.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  EXPECT_EQ(Run(""), 1);  // the current directory is the empty test directory
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(err_.str(), "ホストが見つかりません\n設定ファイルがありません (カレントディレクトリにも " + config +
                            "/zupo にも)。zupo を起動して一般的な設定で作ってください\n");
}

// A stream whose every write fails, as standard output on a full disk.
class FullDevice : public std::streambuf {
 protected:
  // The buffer has no put area, so each character written ends up here, and the eof makes the
  // stream set its badbit.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(CheckCommandTest, UnwritableListIsAFailure) {
  Pop3ScriptServer server(Login()
                              .Expect("STAT\r\n").Reply("+OK 1 100\r\n")
                              .Expect("TOP 1 0\r\n").Reply("+OK\r\nSubject: hi\r\n\r\n.\r\n")
                              .Expect("QUIT\r\n").Reply("+OK\r\n"));
  FullDevice device;
  std::ostream full(&device);
  err_.str("");
  // Called directly because Run would pass out_. The script covers a complete conversation up to
  // QUIT, so the status 1 has to come from the output and not from the mail check.
  EXPECT_EQ(RunCheckCommand(WriteProfile(server.Port()).c_str(), full, err_), 1);
  // Just the start is compared, which leaves the reason after the colon open.
  EXPECT_TRUE(err_.str().starts_with("出力を書き込めません: ")) << err_.str();
}

TEST_F(CheckCommandTest, ReceiveFailureIsReportedByItsLogLine) {
  // The greeting is 4 + 600 + 2 = 606 bytes, more than the 512 that POP3 allows for a reply line.
  // The connection itself succeeds, so the message has to name the receive step after it, and the
  // script still expects QUIT.
  Pop3ScriptServer server(Pop3Session().Greeting("+OK " + std::string(600, 'x') + "\r\n")
                              .Expect("QUIT\r\n").Reply("+OK\r\n"));
  EXPECT_EQ(Run(WriteProfile(server.Port())), 1);
  EXPECT_TRUE(err_.str().starts_with("RECEIVE AFTER CONNECT\n接続先: 127.0.0.1 ")) << err_.str();
}

TEST_F(CheckCommandTest, UnknownHostIsReportedInJapanese) {
  ScriptedSockets sockets;  // knows no name, so the machine's resolver is never asked
  std::string path = directory_.Directory() + "/check.ini";
  std::ofstream(path) << "[Network]\nHOST=nowhere.invalid\nUSER=taro\n";
  EXPECT_EQ(Run(path), 1);
  EXPECT_EQ(err_.str(), "ホストが見つかりません\nPOP サーバ nowhere.invalid の名前を引けません。" + path +
                            " の [Network] HOST を確かめてください\n");
}

TEST_F(CheckCommandTest, MissingProfileIsReportedWithThePathTried) {
  // A path with a folder is tried as it stands, so one file is listed. The bare name below is
  // looked for in two places, and both are listed in the order they were tried.
  EXPECT_EQ(Run(directory_.Directory() + "/missing.ini"), 1);
  EXPECT_EQ(err_.str(), "パラメータで指定されたファイルが見つかりません\n探したファイル: " + directory_.Directory() +
                            "/missing.ini\n");
  setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
  EXPECT_EQ(Run("bare.ini"), 1);
  unsetenv("XDG_CONFIG_HOME");
  // Comparing the end alone leaves out the folder in front of the first /bare.ini, which depends
  // on where the test runs.
  EXPECT_TRUE(err_.str().ends_with("/bare.ini, /nonexistent/zupo/bare.ini\n")) << err_.str();
}

TEST_F(CheckCommandTest, TraceLogIsWrittenWhenLogToFileIsOn) {
  Pop3ScriptServer server(Login().Expect("STAT\r\n").Reply("+OK 0 0\r\n").Expect("QUIT\r\n").Reply("+OK\r\n"));
  // The third argument is written after the network lines, so it can open the [Misc] section.
  EXPECT_EQ(Run(WriteProfile(server.Port(), "", "[Misc]\nLog to File=1\n")), 0);
  std::ifstream log(directory_.Directory() + "/zupo.log");
  std::string first;
  std::getline(log, first);
  EXPECT_EQ(first, "CREATE SOCKET");
}

// A trace log that cannot be created is told once on standard error; the
// check itself goes on and its output is as without a log.
TEST_F(CheckCommandTest, LogThatCannotBeCreatedIsReportedOnceAndTheCheckGoesOn) {
  const std::string target = directory_.Directory() + "/planted";
  // The link's target does not exist. A log opened through the link would create it, so its
  // absence after the run shows that the link was not followed.
  std::filesystem::create_symlink(target, directory_.Directory() + "/zupo.log");
  Pop3ScriptServer server(Login().Expect("STAT\r\n").Reply("+OK 0 0\r\n").Expect("QUIT\r\n").Reply("+OK\r\n"));
  EXPECT_EQ(Run(WriteProfile(server.Port(), "", "[Misc]\nLog to File=1\n")), 0);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(), "トレースログ zupo.log を作成できません\n");
  EXPECT_FALSE(std::filesystem::exists(target));

  // A hard link planted under the name is left alone as well, and told so.
  std::filesystem::remove(directory_.Directory() + "/zupo.log");
  // The run above left the target absent, so this creates it, with a text that has to survive the
  // next run.
  std::ofstream(target) << "keep me";
  // Both names now lead to the same file, so anything logged under zupo.log would show up in
  // target.
  std::filesystem::create_hard_link(target, directory_.Directory() + "/zupo.log");
  err_.str("");
  Pop3ScriptServer linked(Login().Expect("STAT\r\n").Reply("+OK 0 0\r\n").Expect("QUIT\r\n").Reply("+OK\r\n"));
  EXPECT_EQ(Run(WriteProfile(linked.Port(), "", "[Misc]\nLog to File=1\n")), 0);
  EXPECT_EQ(err_.str(), "トレースログ zupo.log を作成できません\n");
  std::ifstream kept(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");

  // The trouble was that run's: the next one, without a log, tells nothing.
  err_.str("");
  Pop3ScriptServer next(Login().Expect("STAT\r\n").Reply("+OK 0 0\r\n").Expect("QUIT\r\n").Reply("+OK\r\n"));
  // The hard link is still in place, but without the Log to File line the run has no reason to
  // touch it and standard error stays empty.
  EXPECT_EQ(Run(WriteProfile(next.Port())), 0);
  EXPECT_EQ(err_.str(), "");
}

}  // namespace

// [Network] PasswordCommand runs before the check connects; its first line is
// the password, in place of the environment's. A command that fails sends
// nothing at all: its status is the second line, and the trace log holds its
// line with what it wrote on standard error.
TEST_F(CheckCommandTest, PasswordCommandGivesThePasswordOrFailsBeforeConnecting) {
  struct Case {
    const char* name;
    const char* command;
    const char* password;  // null: the check fails with `told` as its second line
    const char* told;
    const char* logLine;
  };
  // The first five cases log in with the first line printed, whether it ends in LF or CR LF and
  // whatever follows it or goes to standard error. The others must fail, even the one that prints
  // a password before it exits with 1. "cat; echo pw" finishes in time only if the command's input
  // is at its end; otherwise cat would wait until the timeout.
  const Case cases[] = {
      {"prints the password", "echo fromcmd", "fromcmd", "", "PASSWORD COMMAND -> exit 0\n\n"},
      {"prints two lines", "printf 'first\\nsecond\\n'", "first", "", "PASSWORD COMMAND -> exit 0\n\n"},
      {"prints CR LF", "printf 'crlf\\r\\n'", "crlf", "", "PASSWORD COMMAND -> exit 0\n\n"},
      {"reads no input", "cat; echo pw", "pw", "", "PASSWORD COMMAND -> exit 0\n\n"},
      {"notes on stderr", "echo 'token for\ttaro' >&2; echo pw", "pw", "",
       "PASSWORD COMMAND -> exit 0 (stderr: token for taro)\n\n"},
      {"prints nothing", "true", nullptr, "何も出力しませんでした", "ERR: PASSWORD COMMAND -> exit 0, no output\n"},
      {"prints a line end only", "printf '\\r\\n'", nullptr, "何も出力しませんでした",
       "ERR: PASSWORD COMMAND -> exit 0, no output\n"},
      {"exits 1", "echo pw; echo denied >&2; exit 1", nullptr, "終了コード 1",
       "ERR: PASSWORD COMMAND -> exit 1 (stderr: denied)\n"},
      {"hangs past the timeout", "sleep 30", nullptr, "1 秒以内に終わらないので止めました",
       "ERR: PASSWORD COMMAND -> timed out after 1 s\n"},
      {"is killed", "kill -TERM $$", nullptr, "シグナル 15 で終了しました", "ERR: PASSWORD COMMAND -> signal 15\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that must fail gets a login script all the same, so that a connection made against
    // the rule would be played and counted.
    Pop3ScriptServer server(c.password ? Login(c.password).Expect("STAT\r\n").Reply("+OK 0 0\r\n")
                                             .Expect("QUIT\r\n").Reply("+OK\r\n")
                                       : Login());
    const std::string path = directory_.Directory() + "/command.ini";
    // The timeout of one second also limits the command, which is what the case with sleep 30
    // depends on.
    std::ofstream(path) << "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" << server.Port()
                        << "\nTimeout=1\nPasswordCommand=" << c.command << "\n[Misc]\nLog to File=1\n";
    const auto started = std::chrono::steady_clock::now();
    const int status = Run(path);
    // Allows some slack over the one second of Timeout, yet far less than 30 seconds, so the
    // hanging command has to be stopped and not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    const std::string log = directory_.LogText();
    if (c.password) {
      EXPECT_EQ(status, 0) << err_.str();
      EXPECT_EQ(err_.str(), "");
      EXPECT_EQ(server.Failures(), std::vector<std::string>{});
      // The command's line stands directly before CREATE SOCKET, which shows that it had finished
      // before the connection was begun.
      EXPECT_TRUE(log.starts_with(std::string(c.logLine) + "CREATE SOCKET\n")) << log;
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(err_.str(), std::string("パスワードコマンドが失敗しました\n") + c.told + "\n");
      EXPECT_EQ(server.SessionsPlayed(), 0);
      EXPECT_EQ(server.Lines(), std::vector<std::string>{});
      // The whole log is compared, so it may hold neither a socket line nor anything from the case
      // before.
      EXPECT_EQ(log, c.logLine);
    }
  }
}

// [Network] Auth: CAPA before the login, then AUTH with the initial
// response, exactly as each mechanism spells it; an error challenge is
// answered "AQ==" and its status told on the failure's second line; a
// mechanism the server does not list is never tried. The secret never
// reaches the trace log.
TEST_F(CheckCommandTest, SaslLoginsExchangeExactlyWhatEachMechanismSends) {
  const std::string capa = "+OK\r\nUSER\r\nSASL PLAIN XOAUTH2 OAUTHBEARER\r\n.\r\n";
  // The same token as the command in the table prints: printf repeats its format for each of the
  // 300 numbers from seq, and %.0s shows none of their digits, which leaves 300 times the letter
  // t.
  const std::string longToken(300, 't');
  struct Case {
    const char* name;
    const char* auth;
    const char* command;  // PasswordCommand, or empty for ZUPO_PASSWORD "secret"
    // A function, so that the script is built when its case runs. The lambdas refer to capa,
    // longToken, greeted and loggedIn by reference, so these must stay alive for as long as the
    // table is used.
    std::function<Pop3Session()> server;
    int status;
    const char* err;
    std::vector<const char*> logged;  // in the trace log, in order
  };
  auto greeted = [&](const std::string& listing) {
    return Pop3Session().Greeting("+OK ready\r\n").Expect("CAPA\r\n").Reply(listing);
  };
  // Takes a script that ends in an expected line, since the first thing it adds is the server's
  // reply to that line. An empty mailbox and QUIT then bring the run to status 0.
  auto loggedIn = [](Pop3Session s) {
    return s.Reply("+OK logged in\r\n").Expect("STAT\r\n").Reply("+OK 0 0\r\n").Expect("QUIT\r\n").Reply("+OK\r\n");
  };
  const Case cases[] = {
      {"PLAIN", "plain", "", [&]() { return loggedIn(greeted(capa).Expect("AUTH PLAIN AHRhcm8Ac2VjcmV0\r\n")); },
       0, "", {"SEND\nAUTH PLAIN <\x83q\x81" "E\x83~\x81" "E\x83" "c> (^^;)\r\n-> 29/29bytes\n\n"}},
      {"XOAUTH2 with the token of the command", "XOAUTH2", "echo tok123",
       [&]() {
         return loggedIn(greeted(capa).Expect("AUTH XOAUTH2 dXNlcj10YXJvAWF1dGg9QmVhcmVyIHRvazEyMwEB\r\n"));
       },
       0, "", {"PASSWORD COMMAND -> exit 0\n\n", "AUTH XOAUTH2 <"}},
      {"OAUTHBEARER (its line, which holds the port, is looked at below)", "OAUTHBEARER", "echo tok123",
       [&]() { return loggedIn(greeted(capa).ExpectPrefix("AUTH OAUTHBEARER ")); }, 0, "", {"AUTH OAUTHBEARER <"}},
      {"a token too long for the AUTH line goes after the empty challenge", "XOAUTH2",
       "printf 't%.0s' $(seq 300); echo",
       [&]() {
         // The literal is split after \x01 because the a of auth is a hex digit too and would be
         // read as part of the escape.
         return loggedIn(greeted(capa).Expect("AUTH XOAUTH2\r\n").Reply("+ \r\n").Expect(
             EncodeBase64("user=taro\x01" "auth=Bearer " + longToken + "\x01\x01") + "\r\n"));
       },
       0, "", {"SEND\nAUTH XOAUTH2\r\n", "SEND\n<"}},
      {"error challenge", "XOAUTH2", "echo tok123",
       [&]() {
         return greeted(capa)
             .Expect("AUTH XOAUTH2 dXNlcj10YXJvAWF1dGg9QmVhcmVyIHRvazEyMwEB\r\n")
             .Reply("+ eyJzdGF0dXMiOiJpbnZhbGlkX3Rva2VuIiwic2NvcGUiOiJtYWlsIn0=\r\n")
             .Expect("AQ==\r\n").Reply("-ERR [AUTH] Authentication failed.\r\n")
             .Expect("QUIT\r\n").Reply("+OK\r\n");
       },
       1, "-ERR [AUTH] Authentication failed.\ninvalid_token\n", {"AUTH ERROR STATUS: invalid_token\n\n", "SEND\nAQ==\r\n"}},
      {"mechanism not offered", "OAUTHBEARER", "echo tok123",
       [&]() {
         // The server's list lacks the wanted mechanism, so the script goes from CAPA straight to
         // QUIT and an AUTH line would not match it.
         return greeted("+OK\r\nSASL PLAIN\r\n.\r\n").Expect("QUIT\r\n").Reply("+OK\r\n");
       },
       1, "サーバは認証方式 OAUTHBEARER を受け付けません\nSASL: PLAIN\n", {}},
      {"no CAPA at all", "PLAIN", "",
       [&]() {
         // A refused CAPA counts as offering no mechanism: the message shows "-" where the list
         // would stand, and not even PLAIN is tried.
         return Pop3Session().Greeting("+OK\r\n").Expect("CAPA\r\n").Reply("-ERR what\r\n")
             .Expect("QUIT\r\n").Reply("+OK\r\n");
       },
       1, "サーバは認証方式 PLAIN を受け付けません\nSASL: -\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pop3ScriptServer server(c.server());
    std::string network = std::string("Auth=") + c.auth + "\n";
    if (*c.command) network += std::string("PasswordCommand=") + c.command + "\n";
    EXPECT_EQ(Run(WriteProfile(server.Port(), network, "[Misc]\nLog to File=1\n")), c.status) << err_.str();
    EXPECT_EQ(err_.str(), c.err);
    EXPECT_EQ(server.Failures(), std::vector<std::string>{});
    const std::string log = directory_.LogText();
    // Each search starts at the previous hit, so the texts must appear in the order given. After a
    // miss the position is npos, and the searches that follow miss as well.
    std::size_t at = 0;
    for (const char* expected : c.logged) {
      at = log.find(expected, at);
      EXPECT_NE(at, std::string::npos) << expected << " in\n" << log;
    }
    // Covers the token and the password in plain form, the opening characters of the encoded
    // responses in the scripts above, and a short run of the long token.
    for (const char* secret : {"tok123", "dXNlcj10", "AHRhcm8A", "ttttt", "secret"}) {
      EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    }
    // The other OAUTHBEARER case ends after CAPA with status 1 and has no AUTH line to look at.
    if (std::string(c.auth) == "OAUTHBEARER" && c.status == 0) {
      // The port is known only once the server exists, so the table could check no more than the
      // start of this line. The full response is put together here.
      const std::string response = "n,a=taro,\x01host=127.0.0.1\x01port=" + std::to_string(server.Port()) +
                                   "\x01" "auth=Bearer tok123\x01\x01";
      // Index 0 is the client's CAPA line, so the AUTH line is at index 1.
      EXPECT_EQ(server.Lines().at(1), "AUTH OAUTHBEARER " + EncodeBase64(response) + "\r\n");
    }
  }
}
