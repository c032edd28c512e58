/*
 * Builds the surroundings in which the check tests run and takes them down again. SetUp installs
 * the desktop, the log, the recorded program calls and the settings before it creates the windows
 * and attaches the record. A check then moves on by messages: the window procedure hands each to
 * DispatchCheckStep, and running the queue until it is idle carries the check to its end. The
 * functions at the end build the server's side of common dialogues.
 */
#include "check_fixture.h"

#include "mailcheck/check_steps.h"
#include "mailcheck/program_calls.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/window.h"
#include "platform/core/net/winsock.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

namespace {

constexpr char kWindowClass[] = "MailCheckTestWindow";

LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A message that was a step ends here; the others get the default handling.
  if (DispatchCheckStep(window, message, wParam)) return 0;
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void CheckFixture::SetUp() {
  desktop_.Install();
  check_.log = std::move(log_.log);
  InstallRecordingProgramCalls();

  // Must come before ReadSettings, so that it reads from the temporary directory.
  lstrcpyn(ProfilePath, (log_.Directory() + "/zupo.ini").c_str(), sizeof ProfilePath);
  // Kept across ReadSettings, so the test's own choice of logging stands whatever the settings
  // say.
  bool logOn = LogToFileFlag != 0;
  ReadSettings();
  LogToFileFlag = logOn;
  lstrcpyn(Settings.HOST, "127.0.0.1", sizeof Settings.HOST);
  lstrcpyn(Settings.USER, "taro", sizeof Settings.USER);

  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = TestWindowProc;
  windowClass.lpszClassName = kWindowClass;
  RegisterClass(&windowClass);
  notifier_ = CreateWindow(kWindowClass, "ZUPO", WS_OVERLAPPED, 0, 0, 64, 52, nullptr, nullptr,
                           nullptr, nullptr);
  // Owned by the notifier, so destroying that window in TearDown takes this one along.
  list_ = CreateWindow(kWindowClass, "", WS_POPUP, 0, 0, 100, 100, notifier_, nullptr, nullptr,
                       nullptr);
  AttachCheck(notifier_, &check_);
  check_.listWindow = list_;
  WSADATA data;
  WSAStartup(MAKEWORD(1, 1), &data);
}

void CheckFixture::TearDown() {
  RemoveProgramCalls();
  DestroyWindow(notifier_);
  WSACleanup();
  // Comes last, so problems raised while taking things down count too.
  EXPECT_TRUE(desktop_.Problems().empty());
}

void CheckFixture::RunCheck(int trigger, const std::string& host, const std::string& user) {
  check_.host = host;
  check_.user = user;
  check_.password = "secret";
  StartCheck(notifier_, trigger);
  desktop_.RunUntilIdle();
}

void CheckFixture::AskPassword() {
  PostMessage(notifier_, PM_ASKPASS, 0, 0);
  desktop_.RunUntilIdle();
}

std::vector<std::string> CheckFixture::BoxTexts() const {
  std::vector<std::string> texts;
  for (const MessageBoxRecord& box : desktop_.MessageBoxes()) texts.push_back(box.text);
  return texts;
}

// Stops after the login; a test appends the commands it expects next.
Pop3Session LoggedIn() {
  return Pop3Session()
      .Greeting("+OK ready\r\n")
      .Expect("USER taro\r\n")
      .Reply("+OK\r\n")
      .Expect("PASS secret\r\n")
      .Reply("+OK\r\n");
}

Pop3Session EmptyMailbox() {
  return LoggedIn().Expect("STAT\r\n").Reply("+OK 0 0\r\n").Expect("QUIT\r\n").Reply("+OK\r\n");
}

// With headers that end in a line break, the break added here makes the blank line that closes
// them, and the lone dot ends the reply.
std::string TopReply(const std::string& headers) { return "+OK\r\n" + headers + "\r\n.\r\n"; }
