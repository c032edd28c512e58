// zupo --set-password and zupo --check with the desktop keyring: a
// gnome-keyring (secrets only, unlocked by the test) on a private session
// bus of dbus-run-session, which ends with the script that runs the
// programs; and without any bus, the scrambled password as ever.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pop3_script_server/pop3_script_server.h"
#include "support/fixture_required.h"
#include "support/temp_directory.h"
#include "support/zupo_program.h"

namespace {

namespace fs = std::filesystem;


// Drives the zupo program through a shell script and checks where a stored password ends up. The
// fixture writes a profile naming a scripted POP3 server, wraps the test's commands in a private
// environment and hands back their standard output, which the tests compare whole. The server's
// script expects the stored password, so a check that succeeds shows it was read back unaltered.
// The server has to exist before the profile is written, since the profile holds its port.
bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// One conversation in fixed order, with an empty mailbox (0 messages, 0 bytes). The newline that
// echo pipes into --set-password must be gone by the time PASS is sent, or the line won't match.
Pop3Session LoginWith(const std::string& password) {
  return Pop3Session()
      .Greeting("+OK ready\r\n")
      .Expect("USER taro\r\n").Reply("+OK\r\n")
      .Expect("PASS " + password + "\r\n").Reply("+OK\r\n")
      .Expect("STAT\r\n").Reply("+OK 0 0\r\n")
      .Expect("QUIT\r\n").Reply("+OK\r\n");
}

class KeyringTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(home_ / "data");
    fs::create_directories(home_ / "run");
    fs::permissions(home_ / "run", fs::perms::owner_all);
  }

  void WriteProfile(std::uint16_t port) {
    std::ofstream(profile_) << "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" << port << "\nTimeout=5\n";
  }

  // Runs the script with a private home; with a keyring, on a bus of its
  // own with gnome-keyring unlocked first. Gives what it printed.
  std::string RunScript(const std::string& script, bool withKeyring) {
    const fs::path file = home_ / "script.sh";
    // Home, data and runtime directories all lie in the temporary directory, which keeps the
    // caller's own keyring and settings out of the run. ZUPO_PASSWORD is unset so that an
    // inherited value can't stand in for the stored one.
    std::string body = "export HOME='" + home_.string() + "' XDG_DATA_HOME='" + (home_ / "data").string() +
                       "' XDG_RUNTIME_DIR='" + (home_ / "run").string() + "'\nunset ZUPO_PASSWORD\n" +
                       "zupo='" + ZupoProgram() + "'\nprofile='" + profile_.string() + "'\n";
    if (withKeyring) {
      // gk holds the process id of the daemon, the last command of the background pipeline; the
      // trap ends it when the script exits. The daemon takes a moment to claim its bus name, so
      // the loop asks up to 100 times, 0.1 s apart (some 10 s), then goes on either way.
      body +=
          "printf testpw | gnome-keyring-daemon --unlock --components=secrets --foreground >\"$HOME/gk.log\" 2>&1 &\n"
          "gk=$!\ntrap 'kill $gk 2>/dev/null; wait $gk 2>/dev/null' EXIT\n"
          "for i in $(seq 100); do\n"
          "  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "
          "string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' && break\n"
          "  sleep 0.1\ndone\n";
    }
    body += script;
    std::ofstream(file) << body;
    const std::string output = (home_ / "out.txt").string();
    const std::string command = withKeyring ? "timeout 60 dbus-run-session -- sh " + file.string()
                                            : "timeout 60 sh " + file.string();
    // The exit status is not used: the scripts echo $? after each step, so a failure or a timeout
    // shows up as different output.
    std::system((command + " >" + output + " 2>" + (home_ / "err.txt").string()).c_str());
    return FileText(output);
  }

  // Declared first because home_ and profile_ are initialized from it, in declaration order.
  TempDirectory temp_{"keyring"};
  fs::path home_ = temp_.path();
  fs::path profile_ = temp_.path() / "zupo.ini";
};

TEST_F(KeyringTest, SavedPasswordLivesInTheKeyringAndNotInTheProfile) {
  SKIP_OR_FAIL_WITHOUT(Installed("gnome-keyring-daemon") && Installed("dbus-run-session") && Installed("secret-tool"),
                       "gnome-keyring, dbus-run-session and secret-tool are needed");
  Pop3ScriptServer server(LoginWith("keyring pw"));
  WriteProfile(server.Port());
  const std::string port = std::to_string(server.Port());
  const std::string lookUp = "secret-tool lookup program zupo host 127.0.0.1 port " + port + " user taro";
  // The profile is copied before --delete changes it, so that its state after saving can still be
  // examined once the script has ended.
  const std::string out = RunScript(
      "echo 'keyring pw' | \"$zupo\" --set-password \"$profile\"; echo \"set $?\"\n"
      "echo \"found [$(" + lookUp + ")]\"\n"
      "cp \"$profile\" \"$HOME/saved.ini\"\n"
      "\"$zupo\" --check \"$profile\"; echo \"check $?\"\n"
      "\"$zupo\" --set-password --delete \"$profile\"; echo \"delete $?\"\n"
      "echo \"after [$(" + lookUp + ")]\"\n",
      true);
  EXPECT_EQ(out,
            "パスワードをデスクトップのキーリングに保存しました (ZUPO: taro@127.0.0.1)\n"
            "set 0\n"
            "found [keyring pw]\n"
            "check 0\n"
            "保存したパスワードを消しました (キーリングと " + profile_.string() + ")\n"
            "delete 0\n"
            "after []\n")
      << FileText(home_ / "err.txt") << FileText(home_ / "gk.log");
  const std::string saved = FileText(home_ / "saved.ini");
  EXPECT_NE(saved.find("SavePasswd=1\n"), std::string::npos) << saved;
  // The search is case-sensitive: "SavePasswd" does not match, a PASS= entry would.
  EXPECT_EQ(saved.find("PASS"), std::string::npos) << saved;
  EXPECT_EQ(server.Failures(), std::vector<std::string>{});
  // One session only: --check logs in, while saving and deleting the password leave the server
  // alone.
  EXPECT_EQ(server.SessionsPlayed(), 1);
  const std::string after = FileText(profile_);
  EXPECT_NE(after.find("SavePasswd=0\n"), std::string::npos) << after;
  EXPECT_EQ(after.find("PASS"), std::string::npos) << after;
}

TEST_F(KeyringTest, WithoutASessionBusThePasswordIsScrambledInTheProfile) {
  Pop3ScriptServer server(LoginWith("plain pw"));
  WriteProfile(server.Port());
  // Points at a socket that doesn't exist, so a session bus inherited from the caller's desktop
  // can't be reached.
  const std::string out = RunScript(
      "export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus\n"
      "echo 'plain pw' | \"$zupo\" --set-password \"$profile\"; echo \"set $?\"\n"
      "\"$zupo\" --check \"$profile\"; echo \"check $?\"\n",
      false);
  EXPECT_EQ(out, "パスワードを設定ファイル " + profile_.string() +
                     " に保存しました (スクランブル、所有者だけが読めます)\nset 0\ncheck 0\n")
      << FileText(home_ / "err.txt");
  const std::string text = FileText(profile_);
  EXPECT_NE(text.find("SavePasswd=1\nPASS="), std::string::npos) << text;
  EXPECT_EQ(text.find("plain pw"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat(profile_.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the nine permission bits; 0600 is read and write
  // for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(server.Failures(), std::vector<std::string>{});
}

}  // namespace
