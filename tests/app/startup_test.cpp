// The whole run on the headless desktop: start-up in its order, the first
// check or password dialog, the message loop and shutdown.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "app/program.h"
#include "app/single_instance.h"
#include "listwnd/list_window.h"
#include "app_fixture.h"
#include "mailcheck/trace_log.h"
#include "platform/core/window/window.h"
#include "platform/core/window/window_info.h"
#include "pop3_script_server/pop3_script_server.h"
#include "resources/texts.h"
#include "settings/password_scrambler.h"
#include "support/fake_keyring.h"

namespace {

// Each test runs RunProgram whole. That call blocks until the program's loop ends, so dialogs,
// message box answers and the idle hook are set up before it, and the desktop's records are
// compared after it. What exists only while the notifier lives is copied out from within the hook,
// into notifierSeen_, seen_ or a local of the test.
class StartupTest : public AppTest {
 protected:
  // The notifier window once start-up has made its list window; what its
  // check record shows is kept in seen_.
  HWND Notifier() {
    for (HWND window : TopLevelWindows()) {
      WindowInfo info;
      GetWindowInfo(window, &info);
      // The class name is tested before CheckOf is called, so windows of other classes are not
      // asked for a check record. A record whose listWindow is still null belongs to a window that
      // is not ready yet and is passed over.
      const MailCheck* check = info.className == kNotifierClass ? CheckOf(window) : nullptr;
      if (!check || !check->listWindow) continue;
      // Copied by value on each call, so the last state seen can still be compared after
      // RunProgram has returned and the window is gone.
      seen_ = {check->trigger, check->succeeded};
      return window;
    }
    return nullptr;
  }

  // Whether a file of the process is open on the path.
  static bool OpenInProcess(const std::filesystem::path& path) {
    // On Linux each entry here is a symbolic link to what the descriptor has open. The error_code
    // overload keeps a link that cannot be read from throwing; it then yields an empty path, which
    // does not match the one asked for.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      if (std::filesystem::read_symlink(entry.path(), error) == path) return true;
    }
    return false;
  }

  // Runs the program; once it is idle, `whenIdle` looks at it, then the
  // user closes the icon.
  int Run(const char* commandLine, std::function<void(HWND)> whenIdle = {}) {
    // The hook returns true after it has given the loop something to do and false when it has
    // nothing to add. whenIdle is captured by value, so the hook does not depend on the lifetime
    // of this function's parameter.
    desktop_.SetIdleHook([this, whenIdle] {
      HWND notifier = Notifier();
      if (!IsWindow(notifier)) return false;
      notifierSeen_ = notifier;
      // This comes before the close so that the window can still be looked at, and so that a
      // command the callback chooses goes ahead of SC_CLOSE.
      if (whenIdle) whenIdle(notifier);
      desktop_.ChooseSystemCommand(notifier, SC_CLOSE);
      return true;
    });
    return RunProgram(commandLine);
  }

  // Template names in the order the dialogs were opened. The record covers the whole test, so a
  // test that runs the program twice sees the dialogs of both runs in one list.
  std::vector<std::string> DialogsOpened() const {
    std::vector<std::string> names;
    for (const DialogRecord& dialog : desktop_.Dialogs()) names.push_back(dialog.templateName);
    return names;
  }

  // The text ends inside [Network], so a caller can append further keys of that section before
  // opening another one. The keyring test adds SavePasswd=1 that way, while the log test goes
  // straight on to [Misc].
  std::string Profile(std::uint16_t port, bool withPassword) {
    std::string text = "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" + std::to_string(port) + "\n";
    if (withPassword) {
      char scrambled[kSettingsTextSize];
      // PASS holds the scrambled form, while the server script in EmptyMailbox expects the plain
      // one, so a session that plays through also shows that start-up unscrambled it.
      ScramblePassword("secret", scrambled);
      text += "SavePasswd=1\nPASS=" + std::string(scrambled) + "\n";
    }
    return text;
  }

  // Without a profile the default one is made in the configuration directory.
  std::string MadeProfileText() const {
    // If no profile was made, the stream yields nothing and the result is an empty string. Only an
    // expectation that finds some text in it therefore proves that the file exists.
    std::ifstream made(root_ / "config" / "zupo" / "ZUPO.INI", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(made), std::istreambuf_iterator<char>());
  }

  // Set by the hook in Run, and null until the program has been idle with a notifier. After the
  // run the handle is good only for asking whether the window still exists.
  HWND notifierSeen_ = nullptr;
  // A trigger of 0 stands for no check started, which is also the value before any notifier was
  // seen. A test that starts the program again sets this back first.
  struct Seen {
    int trigger = 0;
    bool succeeded = false;
  } seen_;
};

// One complete session: log in, a STAT that reports 0 messages, then QUIT. The user and password
// must agree with what Profile and the keyring test supply. A test that expects two checks hands
// the server two of these.
Pop3Session EmptyMailbox() {
  Pop3Session session;
  session.Greeting("+OK ready\r\n")
      .Expect("USER taro\r\n").Reply("+OK\r\n")
      .Expect("PASS secret\r\n").Reply("+OK\r\n")
      .Expect("STAT\r\n").Reply("+OK 0 0\r\n")
      .Expect("QUIT\r\n").Reply("+OK bye\r\n");
  return session;
}

// Escape on the first settings dialog brings the same dialog again without a question, and only OK
// leads on to the password dialog. That is why SETTING is queued twice before CONNECT.
TEST_F(StartupTest, AFirstStartInsistsOnTheServerThenAsksForThePassword) {
  std::string titleDuringPassword;
  std::vector<std::uint32_t> iconDuringPassword;
  std::vector<std::uint32_t> iconDuringSettings;
  desktop_.ExpectDialog("SETTING", [&](ScriptedDialog& d) {
    // Read inside the dialog's script because the state in question exists only then; by the time
    // Run returns the window has been closed.
    iconDuringSettings = PixelsOf(desktop_.State(GetParent(d.Handle())).classIcon);
    d.PressEscape();
  });
  desktop_.ExpectDialog("SETTING", [](ScriptedDialog& d) {
    d.Type(IDC_HOST, "127.0.0.1");
    d.Type(IDC_USER, "taro");
    d.Click(IDOK);
  });
  desktop_.ExpectDialog("CONNECT", [&](ScriptedDialog& d) {
    HWND owner = GetParent(d.Handle());
    titleDuringPassword = desktop_.State(owner).title;
    iconDuringPassword = PixelsOf(desktop_.State(owner).classIcon);
    d.PressEscape();
  });
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"SETTING", "SETTING", "CONNECT"}));
  EXPECT_EQ(titleDuringPassword, "ZUPO - not connected");
  EXPECT_EQ(iconDuringPassword, ResourcePixels(0));
  EXPECT_EQ(iconDuringSettings, ResourcePixels(0)) << "the post box from the first moment";
  EXPECT_EQ(seen_.trigger, 0) << "no check was started";
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
  const std::string text = MadeProfileText();
  EXPECT_NE(text.find(texts::kVersionStamp), std::string::npos) << "stamped";
  // The script typed only the host and the user, yet Port=110 is expected as well: accepting the
  // dialog writes the values it was left showing, not just the edited ones.
  EXPECT_NE(text.find("[Network]\nHOST=127.0.0.1\nPort=110\nUSER=taro\n"), std::string::npos)
      << "the accepted settings are saved at once";
  EXPECT_EQ(text.find("[PopUp]"), std::string::npos) << "and nothing the dialog does not show";
}

TEST_F(StartupTest, SettingsAcceptedAtTheFirstStartAreThereAtTheNext) {
  desktop_.ExpectDialog("SETTING", [](ScriptedDialog& d) {
    d.Type(IDC_HOST, "127.0.0.1");
    d.Type(IDC_USER, "taro");
    d.Type(IDC_POLLINGTIME, "10");
    d.Click(IDOK);
  });
  desktop_.ExpectDialog("CONNECT", [](ScriptedDialog& d) { d.PressEscape(); });
  EXPECT_EQ(Run(""), 0);

  // The next start, as a new process would make it.
  UnregisterClass(kNotifierClass, nullptr);
  UnregisterClass(kListWindowClass, nullptr);
  // With the settings in memory cleared, the profile file is the only place from which the second
  // run can get the host, the user and the interval compared below.
  Settings = SettingsRecord{};
  seen_ = {};
  // This global outlives a run, so the 0 a new process would start with has to be put back by
  // hand.
  OpenSeen = 0;
  desktop_.ExpectDialog("CONNECT", [](ScriptedDialog& d) { d.PressEscape(); });
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"SETTING", "CONNECT", "CONNECT"}))
      << "the second start asks only for the password";
  EXPECT_STREQ(Settings.HOST, "127.0.0.1");
  EXPECT_STREQ(Settings.USER, "taro");
  EXPECT_EQ(Settings.PollingTime, 10);
}

// Cancel, Escape and the close box all cancel; from the second in a row on,
// the user may quit instead of seeing the dialog again.
TEST_F(StartupTest, CancellingTheFirstDialogAgainOffersToQuit) {
  desktop_.ExpectDialog("SETTING", [](ScriptedDialog& d) { d.PressEscape(); });
  desktop_.ExpectDialog("SETTING", [](ScriptedDialog& d) { d.Click(IDCANCEL); });
  desktop_.ExpectDialog("SETTING", [](ScriptedDialog& d) { d.CloseFromSystemMenu(); });
  // Three cancels need only two answers. The first cancel asks nothing, the second is answered
  // IDNO and shows the dialog a third time, and the third is answered IDYES and ends the program.
  desktop_.AnswerMessageBoxes({IDNO, IDYES});
  // RunProgram is called directly, without the closing hook that Run installs, so the program has
  // to end by itself after the IDYES.
  EXPECT_EQ(RunProgram(""), 0);
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"SETTING", "SETTING", "SETTING"}));
  ASSERT_EQ(desktop_.MessageBoxes().size(), 2u);
  for (const MessageBoxRecord& box : desktop_.MessageBoxes()) {
    EXPECT_EQ(box.text, texts::notifier::kQuitWithoutSettings);
    EXPECT_EQ(box.caption, "ZUPO");
    EXPECT_EQ(box.style, UINT(MB_YESNO | MB_ICONQUESTION));
  }
  EXPECT_EQ(desktop_.MessageBoxes()[0].answer, IDNO);
  EXPECT_TRUE(TopLevelWindows().empty()) << "the program ended";
  EXPECT_EQ(seen_.trigger, 0) << "no check was started";
  EXPECT_NE(MadeProfileText().find(texts::kVersionStamp), std::string::npos);
  EXPECT_EQ(MadeProfileText().find("HOST"), std::string::npos) << "nothing accepted, nothing saved";
}

// The open request the window system makes as the icon first shows is the
// one the program ignores, so the user's first double click checks the mail.
TEST_F(StartupTest, TheFirstDoubleClickOnTheIconChecksTheMail) {
  Pop3ScriptServer server(std::vector<Pop3Session>{EmptyMailbox(), EmptyMailbox()});
  PutProfile(Profile(server.Port(), true));
  int idle = 0;
  desktop_.SetIdleHook([&] {
    HWND notifier = Notifier();
    if (!IsWindow(notifier)) return false;
    // The first idle opens the icon and the next one closes it. Notifier() refreshes seen_ both
    // times, so after the run it holds the trigger of the check the double click started, not
    // TRIGGER_FIRST.
    if (idle++ == 0) {
      desktop_.OpenIcon(notifier);
    } else {
      desktop_.ChooseSystemCommand(notifier, SC_CLOSE);
    }
    return true;
  });
  EXPECT_EQ(RunProgram(""), 0);
  EXPECT_EQ(server.SessionsPlayed(), 2) << "the first check, then the one the double click asked for";
  EXPECT_EQ(seen_.trigger, TRIGGER_OPEN);
  // The message is built only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(server.Failures().empty()) << server.Failures().front();
}

// Start-up repeats the settings dialog until it is left with OK, not until the fields hold
// something useful. An empty host and user are accepted and the password dialog follows.
TEST_F(StartupTest, AcceptingTheFirstDialogEndsTheLoopEvenWithEmptyFields) {
  desktop_.ExpectDialog("SETTING", [](ScriptedDialog& d) { d.Click(IDOK); });
  desktop_.ExpectDialog("CONNECT", [](ScriptedDialog& d) { d.PressEscape(); });
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"SETTING", "CONNECT"}));
}

TEST_F(StartupTest, WithEverythingKnownTheFirstCheckStartsAtOnce) {
  Pop3ScriptServer server(EmptyMailbox());
  PutProfile(Profile(server.Port(), true) + "[Misc]\nLog to File=1\n");
  std::string caption;
  // The title is read while the program is idle, when the first check has already set it; after
  // Run there is no window left to ask.
  EXPECT_EQ(Run("", [&](HWND notifier) { caption = desktop_.State(notifier).title; }), 0);
  EXPECT_TRUE(desktop_.Dialogs().empty());
  EXPECT_EQ(seen_.trigger, TRIGGER_FIRST);
  EXPECT_TRUE(seen_.succeeded);
  EXPECT_EQ(caption, "ZUPO - taro@127.0.0.1 [no mail]");
  EXPECT_TRUE(server.Failures().empty()) << server.Failures().front();
  EXPECT_EQ(server.SessionsPlayed(), 1);
  // This has to hold for the next line to mean anything: a log that was never written would not be
  // open at shutdown either.
  EXPECT_TRUE(std::filesystem::exists(root_ / "zupo.log"));
  EXPECT_FALSE(OpenInProcess(root_ / "zupo.log")) << "the log is closed at shutdown";
  EXPECT_FALSE(IsWindow(notifierSeen_));
}

// A password saved in the keyring (SavePasswd=1, no PASS) is looked for
// there, and the first check starts with it.
TEST_F(StartupTest, PasswordSavedInTheKeyringStartsTheFirstCheck) {
  FakeKeyring keyring;
  Pop3ScriptServer server(EmptyMailbox());
  // The key is host, port and user joined by colons, so with port 4000 it would end in
  // ":4000:taro". It is put together here because the server's port is known only once the server
  // exists.
  keyring.secrets["127.0.0.1:" + std::to_string(server.Port()) + ":taro"] = "secret";
  PutProfile(Profile(server.Port(), false) + "SavePasswd=1\n");
  EXPECT_EQ(Run(""), 0);
  EXPECT_TRUE(desktop_.Dialogs().empty());
  EXPECT_TRUE(seen_.succeeded);
  EXPECT_TRUE(server.Failures().empty()) << server.Failures().front();
}

TEST_F(StartupTest, WithoutAPasswordThePasswordDialogComesFirst) {
  // Port 110 is only text in the profile here. The password dialog is cancelled, so no check
  // starts and nothing connects to it.
  PutProfile(Profile(110, false));
  desktop_.ExpectDialog("CONNECT", [](ScriptedDialog& d) { d.PressEscape(); });
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"CONNECT"}));
  EXPECT_EQ(seen_.trigger, 0);
}

// An empty command line gets a default profile made for it, but a file the user names has to
// exist: start-up reports it and ends before any window is left, so no closing hook is needed.
TEST_F(StartupTest, ANamedProfileThatIsMissingEndsTheStart) {
  EXPECT_EQ(RunProgram("nowhere.ini"), 0);
  ASSERT_EQ(desktop_.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop_.MessageBoxes()[0].text, texts::kProfileNotFound);
  EXPECT_TRUE(TopLevelWindows().empty());
}

TEST_F(StartupTest, ANamedProfileIsUsed) {
  Pop3ScriptServer server(EmptyMailbox());
  // The temporary stream is closed at the end of this statement, so the text is complete on disk
  // before the program reads it.
  std::ofstream(root_ / "work.ini") << Profile(server.Port(), true);
  EXPECT_EQ(Run("work.ini"), 0);
  // The command line gave a bare file name; by now it must have become the full path under root_.
  EXPECT_EQ(std::string(ProfilePath), (root_ / "work.ini").string());
  EXPECT_TRUE(desktop_.Dialogs().empty());
  EXPECT_EQ(server.SessionsPlayed(), 1);
}

TEST_F(StartupTest, ATerminationSignalEndsTheRunThroughShutdown) {
  PutProfile(Profile(110, false));
  desktop_.ExpectDialog("CONNECT", [](ScriptedDialog& d) { d.PressEscape(); });
  int signals = 0;
  desktop_.SetIdleHook([&] {
    // The counter goes up on every call of the hook, so the 1 expected below means that the loop
    // ended after the signal without becoming idle again.
    if (signals++ > 0) return false;
    std::raise(SIGTERM);
    return true;
  });
  EXPECT_EQ(RunProgram(""), 0);
  EXPECT_EQ(signals, 1);
  EXPECT_TRUE(TopLevelWindows().empty()) << "the notifier and its list window are gone";
  struct sigaction action {};
  // A null new action makes this call a pure query. The answer matters beyond this test, since a
  // handler left installed would stay in force for whatever runs later in the process.
  sigaction(SIGTERM, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_DFL) << "the default action is back";
}

// A profile the version stamp leaves as it is.
constexpr char kStamped[] = "[ZUPO]\nVersion=Version 0.91\n";

// Closing with settings the profile does not hold asks whether to save
// them: はい writes them as the save command does, いいえ leaves the file; with
// nothing changed, and on a termination signal, nothing is asked.
TEST_F(StartupTest, ClosingWithChangedSettingsAsksWhetherToSaveThem) {
  // asked and saved are separate columns because the question can be answered with no. The third
  // case accepts the dialog with 5, the interval already in force: what counts is a changed value,
  // not that the dialog was used.
  struct Case {
    const char* name;
    const char* interval;  // typed in the general dialog; nullptr: not opened
    int answer;
    bool asked;
    bool saved;
  };
  const Case cases[] = {
      {"はい", "30", IDYES, true, true},
      {"いいえ", "30", IDNO, true, false},
      {"nothing changed", "5", IDYES, false, false},
      {"the dialog not opened", nullptr, IDYES, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rounds share one process, so each one first clears what the previous run left behind:
    // the registered classes, the copied check state and OpenSeen.
    UnregisterClass(kNotifierClass, nullptr);
    UnregisterClass(kListWindowClass, nullptr);
    seen_ = {};
    OpenSeen = 0;
    PutProfile(Profile(110, false) + kStamped);
    // Comparing the whole file works only because the profile already carries the version stamp.
    // Without it, start-up's own write would make the text differ even where nothing was saved.
    const std::string before = ProfileText();
    // The desktop keeps the boxes of all rounds, so each round counts from where the last one
    // ended.
    const std::size_t boxesBefore = desktop_.MessageBoxes().size();
    desktop_.ExpectDialog("CONNECT", [](ScriptedDialog& d) { d.PressEscape(); });
    if (c.interval) {
      desktop_.ExpectDialog("SETTING", [&](ScriptedDialog& d) {
        d.Type(IDC_POLLINGTIME, c.interval);
        d.Click(IDOK);
      });
    }
    // An answer is given even where no box is expected; the number of boxes, not the answer, tells
    // whether the question was asked.
    desktop_.AnswerMessageBoxes({c.answer});
    EXPECT_EQ(Run("", [&](HWND notifier) {
                // Chosen ahead of the SC_CLOSE that Run adds, so the new interval is in force when
                // the window is asked to close.
                if (c.interval) desktop_.ChooseSystemCommand(notifier, IDM_GENERAL);
              }),
              0);
    EXPECT_TRUE(TopLevelWindows().empty()) << "closed whatever the answer";
    const auto& boxes = desktop_.MessageBoxes();
    ASSERT_EQ(boxes.size(), boxesBefore + (c.asked ? 1 : 0));
    if (c.asked) {
      EXPECT_EQ(boxes.back().text, texts::notifier::kAskSaveChanges);
      // MB_TYPEMASK leaves only the bits that select the buttons, so the icon of the box is not
      // part of this expectation.
      EXPECT_EQ(boxes.back().style & MB_TYPEMASK, MB_YESNO);
    }
    const std::string after = ProfileText();
    if (c.saved) {
      EXPECT_NE(after.find("PollingTime=30\n"), std::string::npos) << after;
      EXPECT_NE(after.find("[PopUp]\n"), std::string::npos) << "every setting, as the save command";
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

TEST_F(StartupTest, ATerminationSignalClosesWithoutAskingAboutChangedSettings) {
  PutProfile(Profile(110, false) + kStamped);
  const std::string before = ProfileText();
  desktop_.ExpectDialog("CONNECT", [](ScriptedDialog& d) { d.PressEscape(); });
  int idle = 0;
  desktop_.SetIdleHook([&] {
    if (idle++ > 0) return false;
    // The same interval makes an ordinary close ask in the table above. Here it is set in memory
    // without the dialog, and the signal is what keeps the question away.
    Settings.PollingTime = 30;
    std::raise(SIGTERM);
    return true;
  });
  EXPECT_EQ(RunProgram(""), 0);
  EXPECT_TRUE(TopLevelWindows().empty());
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
  EXPECT_EQ(ProfileText(), before);
}

// Another process holds the profile: a run on another profile goes on beside
// it; a run on the same file, named through a link, tells the user and ends,
// and the holder is asked to bring its icon to the front.
TEST_F(StartupTest, ASecondRunOnTheSameProfileEndsAndRaisesTheFirst) {
  PutProfile(Profile(110, false) + kStamped);
  // The link has a different path but leads to the same file, so comparing path names alone would
  // not notice that the profile is taken.
  std::filesystem::create_symlink(profile_, root_ / "link.ini");
  std::ofstream(root_ / "other.ini") << Profile(110, false) << kStamped;
  // fork gives no order between the two processes. The parent reads one byte from this pipe, and
  // so does not start the program before the child has tried to claim the profile.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t first = fork();
  if (first == 0) {
    sigset_t front;
    sigemptyset(&front);
    sigaddset(&front, kBringToFrontSignal);
    // The signal is blocked before the claim is taken, because a request can arrive as soon as the
    // profile is held. While blocked it stays pending until sigtimedwait collects it, so an early
    // one is not lost.
    sigprocmask(SIG_BLOCK, &front, nullptr);
    ProfileClaim claim;
    // The result is only remembered here. The byte is sent even after a failed claim, so that the
    // parent goes on and learns of the failure from the exit status.
    const bool took = claim.Take(profile_.c_str());
    (void)!write(ready[1], "x", 1);
    // Ten seconds limit the wait, so if no request comes the child exits with 1 instead of keeping
    // the parent in waitpid.
    timespec wait{10, 0};
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be written twice. Status 0 needs both the claim and the signal.
    _exit(took && sigtimedwait(&front, nullptr, &wait) == kBringToFrontSignal ? 0 : 1);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);

  desktop_.ExpectDialog("CONNECT", [](ScriptedDialog& d) { d.PressEscape(); });
  EXPECT_EQ(Run("other.ini"), 0);
  EXPECT_TRUE(notifierSeen_ != nullptr) << "another profile runs side by side";
  EXPECT_TRUE(desktop_.MessageBoxes().empty());

  UnregisterClass(kNotifierClass, nullptr);
  UnregisterClass(kListWindowClass, nullptr);
  EXPECT_EQ(RunProgram("link.ini"), 0);
  EXPECT_TRUE(TopLevelWindows().empty());
  std::string told = texts::notifier::kAlreadyRunning;
  // The message names the path the user gave, which is the link, not the file it leads to.
  told.replace(told.find("%s"), 2, (root_ / "link.ini").string());
  ASSERT_EQ(desktop_.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop_.MessageBoxes()[0].text, told);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first was asked to come to the front";
}

// A window class needs a procedure; this one leaves everything to the default handling, as the
// cover only has to lie on top.
LRESULT CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The running notifier, covered by another window, comes to the front when
// a second run on its profile asks.
TEST_F(StartupTest, AFrontRequestBringsTheIconToTheFront) {
  PutProfile(Profile(110, false) + kStamped);
  desktop_.ExpectDialog("CONNECT", [](ScriptedDialog& d) { d.PressEscape(); });
  WNDCLASS coverClass{};
  coverClass.lpfnWndProc = CoverProc;
  coverClass.lpszClassName = "Cover";
  RegisterClass(&coverClass);
  HWND cover = nullptr;
  bool coveredAtFirst = false;
  bool aboveAfterAsking = false;
  bool asked = false;
  // The first idle puts up the cover and sends the request, the second reads the outcome and
  // closes the program, and a further one would have nothing to do.
  desktop_.SetIdleHook([&] {
    HWND notifier = Notifier();
    if (!IsWindow(notifier)) return false;
    if (!cover) {
      cover = CreateWindow("Cover", "cover", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
      // A larger zIndex lies further back, so the notifier is covered while its value exceeds the
      // cover's. After the request the comparison is the other way round.
      coveredAtFirst = desktop_.State(notifier).zIndex > desktop_.State(cover).zIndex;
      std::raise(kBringToFrontSignal);
      return true;
    }
    if (!asked) {
      asked = true;
      aboveAfterAsking = desktop_.State(notifier).zIndex < desktop_.State(cover).zIndex;
      // The cover belongs to the test, not to the program, so closing the notifier would not
      // remove it, and its class can be unregistered only once no window uses it.
      DestroyWindow(cover);
      desktop_.ChooseSystemCommand(notifier, SC_CLOSE);
      return true;
    }
    return false;
  });
  EXPECT_EQ(RunProgram(""), 0);
  UnregisterClass("Cover", nullptr);
  EXPECT_TRUE(coveredAtFirst);
  EXPECT_TRUE(aboveAfterAsking);
}

TEST_F(StartupTest, ASignalDuringTheFirstDialogEndsTheStart) {
  // The script neither accepts nor cancels. The signal alone has to end the dialog and also the
  // loop that would otherwise show it again.
  desktop_.ExpectDialog("SETTING", [](ScriptedDialog&) { std::raise(SIGINT); });
  EXPECT_EQ(RunProgram(""), 0);
  EXPECT_TRUE(TopLevelWindows().empty());
}

}  // namespace
