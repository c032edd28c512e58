#include "app/program.h"

#include <chrono>
#include <memory>

#include "app/apply_settings.h"
#include "app/check_calls.h"
#include "app/first_settings.h"
#include "app/notifier_window.h"
#include "app/notifier_signals.h"
#include "app/single_instance.h"
#include "listwnd/list_window.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/password_command.h"
#include "mailcheck/trace_log.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/messagebox.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/poll_timer.h"
#include "platform/core/window/window.h"
#include "platform/core/net/winsock.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"
#include "resources/texts.h"
#include "settings/find_profile.h"
#include "settings/saved_password.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

namespace {

constexpr WORD kWinsockVersion = 0x0101;

// The keyring's answer is awaited on this timer of the notifier window.
constexpr UINT_PTR kKeyringTimer = 0x5ec;
constexpr UINT kKeyringTickMs = 50;
constexpr std::chrono::milliseconds kFirstKeyringWait{100};

void StartFirstCheck(HWND window) {
  MailCheck* found = CheckOf(window);
  if (!found) return;  // the window went while the keyring answered
  MailCheck& check = *found;
  check.host = Settings.HOST;
  check.user = Settings.USER;
  check.password = SavedPassword;
  const bool passwordKnown = !check.password.empty() || UsesPasswordCommand();
  if (!check.host.empty() && !check.user.empty() && passwordKnown) {
    StartCheck(window, TRIGGER_FIRST);
  } else {
    PostMessage(window, PM_ASKPASS, 0, 0);
  }
}

// A saved password is looked for in the keyring first; the loop runs while
// the keyring answers (at most the Timeout), then the first check starts.
void StartFirstCheckWithSavedPassword(HWND window) {
  if (SavePasswordFlag == 0 || UsesPasswordCommand()) {
    StartFirstCheck(window);
    return;
  }
  std::shared_ptr<KeyringRequest> lookUp = StartSavedPasswordLookup();
  auto answered = [window, lookUp](std::chrono::milliseconds wait) {
    if (!lookUp->WaitFor(wait)) return false;
    TakeLookedUpPassword(*lookUp);
    StartFirstCheck(window);
    return true;
  };
  if (answered(kFirstKeyringWait)) return;
  PollUntilDone(window, kKeyringTimer, kKeyringTickMs, [answered] { return answered(std::chrono::milliseconds(0)); });
}

// The version stamp waits for no other program's lock: it is tried at once,
// then on a timer while the notifier runs, and given up after kStampWait.
constexpr UINT_PTR kStampTimer = 0x57a;
constexpr UINT kStampTickMs = 250;
constexpr DWORD kStampWait = 5000;

void StampVersionWhenFree(HWND window) {
  if (StampVersionIfFree()) return;
  const DWORD since = GetTickCount();
  PollUntilDone(window, kStampTimer, kStampTickMs,
                [since] { return StampVersionIfFree() || GetTickCount() - since >= kStampWait; });
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}

// What start-up sets going and the way out undoes. RunProgram holds one of
// each from the step that starts it, so every return undoes, in reverse
// order, exactly what was done: the log is closed, then WinSock ended, then
// the signals get their default action back.
class SignalWatch {
 public:
  explicit SignalWatch(HWND window) { WatchNotifierSignals(window); }
  ~SignalWatch() { StopWatchingNotifierSignals(); }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
};

class SocketSession {
 public:
  SocketSession() {
    WSADATA winsock;
    started_ = WSAStartup(kWinsockVersion, &winsock) == 0;
  }
  ~SocketSession() {
    if (started_) WSACleanup();
  }
  SocketSession(const SocketSession&) = delete;
  SocketSession& operator=(const SocketSession&) = delete;
  bool Started() const { return started_; }

 private:
  bool started_ = false;
};

class OpenLog {
 public:
  explicit OpenLog(TraceLog& log) : log_(log) {
    if (LogToFileFlag) log_.Open();
  }
  ~OpenLog() { log_.Close(); }
  OpenLog(const OpenLog&) = delete;
  OpenLog& operator=(const OpenLog&) = delete;

 private:
  TraceLog& log_;
};

// A second run on the same profile: the first brings its icon to the front.
void TellAlreadyRunning() {
  char text[kSettingsTextSize + kProfilePathSize];
  wsprintf(text, texts::notifier::kAlreadyRunning, ProfilePath);
  MessageBox(nullptr, text, texts::notifier::kTitle, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int RunProgram(const char* commandLine) {
  InstallCheckCalls();
  RegisterDialogTemplates();
  RegisterProgramIcons();
  HINSTANCE instance = nullptr;
  if (!FindProfile(commandLine)) return 0;
  ProfileClaim claim;
  if (!claim.Take(ProfilePath)) {
    TellAlreadyRunning();
    return 0;
  }
  // Every run is a first instance: processes share no classes.
  if (!RegisterClasses(instance)) return 0;
  ReadSettings();
  // The run's one check record, for as long as the notifier window lives.
  MailCheck check;
  HWND window = CreateNotifierWindow(instance, &check);
  if (!window) return 0;
  const SignalWatch signals(window);
  ShowWindow(window, SW_SHOWMINIMIZED);
  StampVersionWhenFree(window);
  InsistOnFirstSettings(window);
  if (!IsWindow(window)) return 0;  // closed while the first dialog was open: a signal, or the user quit

  const SocketSession sockets;
  if (!sockets.Started()) return 0;
  SetSocketTimeout(NetworkTimeout);
  const OpenLog log(check.log);
  ApplySettings(window);
  CreateListWindow(window, &check);
  StartFirstCheckWithSavedPassword(window);
  return RunMessageLoop();
}
