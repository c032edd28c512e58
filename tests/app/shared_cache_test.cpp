// The fast check's header cache file is one for the notifier and for
// `zupo --check`: the first check of either after the other's uses it and
// asks no TOP of a message the other one read; a failed check writes nothing.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <sstream>

#include "app/check_command.h"
#include "app/program.h"
#include "app_fixture.h"
#include "platform/core/window/window.h"
#include "platform/core/window/window_info.h"
#include "pop3_script_server/pop3_script_server.h"
#include "settings/password_scrambler.h"

namespace {

class SharedCacheTest : public AppTest {
 protected:
  void Profile(std::uint16_t port) {
    char scrambled[kSettingsTextSize];
    ScramblePassword("secret", scrambled);
    PutProfile("[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" + std::to_string(port) +
               "\nTimeout=5\nFastCheck=1\nSavePasswd=1\nPASS=" + scrambled + "\n");
  }

  // Runs `program` in a process of its own, as each program runs; its exit
  // status. Each run starts from the fixture's state.
  static int InOwnProcess(const std::function<int()>& program) {
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) _exit(program());
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The notifier's run: start-up and its first check; once idle, the user
  // closes the icon. 0 when that check succeeded.
  int RunNotifier() {
    return InOwnProcess([this] {
      bool succeeded = false;
      desktop_.SetIdleHook([&] {
        for (HWND window : TopLevelWindows()) {
          WindowInfo info;
          GetWindowInfo(window, &info);
          const MailCheck* check = info.className == kNotifierClass ? CheckOf(window) : nullptr;
          if (!check || !check->listWindow) continue;
          succeeded = check->succeeded;
          desktop_.ChooseSystemCommand(window, SC_CLOSE);
          return true;
        }
        return false;
      });
      return RunProgram("") == 0 && succeeded ? 0 : 1;
    });
  }

  // `zupo --check` on the same profile.
  int RunCheck() {
    return InOwnProcess([this] {
      std::ostringstream out, err;
      return RunCheckCommand(profile_.c_str(), out, err);
    });
  }
};

// How a session goes: every message read, the last one refused (the check
// fails), or the mailbox found unchanged from the cache alone.
enum class Reads { Every, FailingLast, Nothing };

Pop3Session Session(Reads reads) {
  Pop3Session s;
  s.Greeting("+OK ready\r\n")
      .Expect("USER taro\r\n").Reply("+OK\r\n")
      .Expect("PASS secret\r\n").Reply("+OK\r\n")
      .Expect("CAPA\r\n").Reply("+OK\r\nUIDL\r\n.\r\n")
      .Expect("STAT\r\n").Reply("+OK 2 900\r\n");
  if (reads == Reads::Nothing) return s.Expect("UIDL 2\r\n").Reply("+OK 2 bbb\r\n").Expect("QUIT\r\n").Reply("+OK\r\n");
  s.Expect("UIDL\r\n").Reply("+OK\r\n1 aaa\r\n2 bbb\r\n.\r\n");
  s.Expect("TOP 1 0\r\n").Reply("+OK\r\nFrom: A <a@x>\r\nSubject: one\r\n\r\n.\r\n");
  s.Expect("TOP 2 0\r\n");
  if (reads == Reads::FailingLast) s.Reply("-ERR gone\r\n");
  else s.Reply("+OK\r\nFrom: B <b@x>\r\nSubject: two\r\n\r\n.\r\n");
  return s.Expect("QUIT\r\n").Reply("+OK\r\n");
}

// Each case: who checks first (reading every message), then who checks
// next; the second check's session has neither a listing nor a TOP.
struct Turn {
  const char* name;
  bool notifierFirst;
  bool notifierNext;
};

TEST_F(SharedCacheTest, WhatOneProgramReadTheOthersFirstCheckTakesFromTheFile) {
  for (const Turn& turn : {Turn{"--check, then the notifier", false, true},
                           Turn{"the notifier, then --check", true, false},
                           Turn{"the notifier after its own last run", true, true}}) {
    SCOPED_TRACE(turn.name);
    std::filesystem::remove_all(root_ / "cache" / "zupo");
    Pop3ScriptServer server({Session(Reads::Every), Session(Reads::Nothing)});
    Profile(server.Port());
    EXPECT_EQ(turn.notifierFirst ? RunNotifier() : RunCheck(), 0);
    EXPECT_EQ(turn.notifierNext ? RunNotifier() : RunCheck(), 0);
    EXPECT_EQ(server.Failures(), std::vector<std::string>{});
    EXPECT_EQ(server.SessionsPlayed(), 2);
  }
}

// A check that fails half-way leaves no file for the other program: its
// first check reads every message again.
TEST_F(SharedCacheTest, AFailedCheckWritesNoFile) {
  for (const bool notifierFails : {true, false}) {
    SCOPED_TRACE(notifierFails ? "the notifier fails" : "--check fails");
    std::filesystem::remove_all(root_ / "cache" / "zupo");
    Pop3ScriptServer server({Session(Reads::FailingLast), Session(Reads::Every)});
    Profile(server.Port());
    EXPECT_EQ(notifierFails ? RunNotifier() : RunCheck(), 1);
    EXPECT_EQ(notifierFails ? RunCheck() : RunNotifier(), 0);
    EXPECT_EQ(server.Failures(), std::vector<std::string>{});
    EXPECT_EQ(server.SessionsPlayed(), 2);
  }
}

}  // namespace
