// zupo --init: the script form and the questions on a terminal (a
// pseudo-terminal the test answers), read back through the settings reader.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/store/user_folder.h"
#include "platform/core/text/byte_strings.h"
#include "settings/settings_io.h"
#include "support/temp_directory.h"
#include "support/zupo_program.h"

namespace {

namespace fs = std::filesystem;


// Permission bits only. If stat fails, the zeroed struct makes this 0.
mode_t Mode(const fs::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

class InitCommandTest : public testing::Test {
 protected:
  // Both ways of starting the program inherit this environment, which keeps its home and
  // configuration folders inside the temporary directory.
  void SetUp() override {
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);  // no keyring: PASS in the file
    unsetenv("ZUPO_PASSWORD");
  }

  // The words are pasted into a shell command, so callers do their own quoting and may use $(...).
  // Standard input is /dev/null, which leaves the program no terminal to ask on. A run cut off by
  // timeout gives 124, and a shell that did not exit normally gives -1. Each run overwrites
  // out.txt and err.txt.
  int Run(const std::string& words) {
    const std::string command = "cd '" + home_.string() + "' && timeout 30 '" + ZupoProgram() + "' --init " + words +
                                " </dev/null >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The reader takes no path: it works on the global ProfilePath, which stays set after the call.
  SettingsRecord ReadBack(const fs::path& path) {
    lstrcpyn(ProfilePath, path.c_str(), sizeof ProfilePath);
    return ReadSettingsRecord();
  }

  // Keep this order: each of these members is initialised from the one before it.
  TempDirectory temp_{"init"};
  fs::path home_ = temp_.path();
  fs::path profile_ = home_ / "new.ini";
};

TEST_F(InitCommandTest, ScriptFormWritesACompleteProfileAndNeverOverwrites) {
  ASSERT_EQ(Run("'" + profile_.string() + "' pop.example taro"), 0) << FileText(home_ / "err.txt");
  const SettingsRecord record = ReadBack(profile_);
  EXPECT_STREQ(record.HOST, "pop.example");
  EXPECT_STREQ(record.USER, "taro");
  EXPECT_EQ(record.Port, 110);
  EXPECT_EQ(record.Security, SECURITY_NONE);
  const std::string text = FileText(profile_);
  // These keys were not given on the command line, so finding them shows that the defaults are
  // written out too.
  for (const char* key : {"PollingTime=5", "SpoolCode=1", "Format=", "FontFace=", "[Arrive]", "[Empty]",
                          "SavePasswd=0", "Version="}) {
    EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
  }

  // The added line is something --init would not write itself, so equal contents afterwards prove
  // the file was left alone rather than written again.
  std::ofstream(profile_, std::ios::app) << "; mine\n";
  const std::string before = FileText(profile_);
  EXPECT_EQ(Run("'" + profile_.string() + "' other.example jiro"), 1);
  EXPECT_EQ(FileText(profile_), before);
  EXPECT_NE(FileText(home_ / "err.txt").find(profile_.string()), std::string::npos);

  EXPECT_EQ(Run("'" + (home_ / "none.ini").string() + "'"), 1) << "no terminal, no account";
  EXPECT_FALSE(fs::exists(home_ / "none.ini"));
}

// A line break in the server or the login name would split its key's line:
// refused with its own message before anything is written.
TEST_F(InitCommandTest, ALineBreakInTheAccountIsRefusedBeforeAnythingIsWritten) {
  // The shell's printf turns \n and \r into real control characters. Command substitution drops
  // trailing newlines, so each break has text after it.
  for (const char* account : {"\"$(printf 'pop.example\\nPort=1')\" taro", "\"$(printf 'pop.example\\r')x\" taro",
                              "pop.example \"$(printf 'taro\\nPASS=x')\""}) {
    EXPECT_EQ(Run("'" + profile_.string() + "' " + account), 1) << account;
    EXPECT_FALSE(fs::exists(profile_)) << account;
    // The prefix also catches a leftover whose name is new.ini with something appended, which the
    // exists check would miss.
    for (const auto& entry : fs::directory_iterator(home_)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with("new.ini")) << entry.path() << " left by " << account;
    }
    // err.txt is new for each run, so the message belongs to this account.
    EXPECT_NE(FileText(home_ / "err.txt").find("改行"), std::string::npos) << FileText(home_ / "err.txt");
  }
}

// Runs zupo --init on a pseudo-terminal, giving each answer once its
// question (the text before the answer) has been printed.
std::pair<int, std::string> RunOnTerminal(const std::string& profile,
                                          const std::vector<std::pair<std::string, std::string>>& dialogue) {
  int master = -1;
  // The child gets the pseudo-terminal as its standard input, output and error; master is the
  // test's end of it.
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    const std::string zupo = ZupoProgram();
    execl(zupo.c_str(), "zupo", "--init", profile.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves without running the exit handlers copied from the
    // test process.
    _exit(127);
  }
  std::string shown;
  // The search for the next question starts after the last one matched, so old output cannot
  // trigger a second answer. If "POP3サーバー: " is found at offset 0, seenUpTo becomes 18, its length
  // in UTF-8 bytes.
  std::size_t next = 0, seenUpTo = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (next < dialogue.size()) {
      const auto at = shown.find(dialogue[next].first, seenUpTo);
      if (at != std::string::npos) {
        seenUpTo = at + dialogue[next].first.size();
        // A carriage return is what the Enter key sends; the terminal's default input mode turns
        // it into a newline.
        const std::string line = dialogue[next++].second + "\r";
        if (write(master, line.data(), line.size()) < 0) break;
      }
    }
    pollfd wait{master, POLLIN, 0};
    // Waiting at most 100 ms at a time brings the loop back to its deadline, so a silent program
    // cannot hold the test in read.
    if (poll(&wait, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t got = read(master, buffer, sizeof buffer);
    // On Linux, reading the master end fails once the child's side is closed, so an error here is
    // the normal end.
    if (got <= 0) break;  // the program ended
    shown.append(buffer, std::size_t(got));
  }
  // Closing before waitpid hangs up the terminal, which by default ends a program still waiting
  // for an answer; otherwise waitpid could block.
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, shown};
}

TEST_F(InitCommandTest, TerminalFormAsksAndSavesThePasswordOwnerOnly) {
  // The questions must be listed in the order the program asks them. The empty answer accepts the
  // offered port, and the "[995]: " prompt appears only if choosing 2 changed the default from
  // 110.
  const auto [status, shown] = RunOnTerminal(profile_.string(), {{"POP3サーバー: ", "pop.example"},
                                                                 {"SSL/TLS) [0]: ", "2"},
                                                                 {"[995]: ", ""},
                                                                 {"ログイン名: ", "hanako"},
                                                                 {"(y/N): ", "y"},
                                                                 {"パスワード: ", "hidden pw"}});
  ASSERT_EQ(status, 0) << shown;
  // The terminal's echo of typed input also lands in shown, so the password would appear here if
  // echo had been left on.
  EXPECT_EQ(shown.find("hidden pw"), std::string::npos) << "the password is not echoed";
  const SettingsRecord record = ReadBack(profile_);
  EXPECT_STREQ(record.HOST, "pop.example");
  EXPECT_STREQ(record.USER, "hanako");
  EXPECT_EQ(record.Security, SECURITY_TLS);
  EXPECT_EQ(record.Port, 995) << "the port follows SSL/TLS";
  const std::string text = FileText(profile_);
  // PASS has to follow SavePasswd=1 directly, and the next check makes sure its value is not the
  // password as typed.
  EXPECT_NE(text.find("SavePasswd=1\nPASS="), std::string::npos) << text;
  EXPECT_EQ(text.find("hidden pw"), std::string::npos);
  EXPECT_EQ(Mode(profile_), 0600u);
}

}  // namespace
