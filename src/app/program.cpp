#include "app/program.h"

#include "app/apply_settings.h"
#include "app/check_calls.h"
#include "app/ctl3d.h"
#include "app/first_settings.h"
#include "app/notifier_window.h"
#include "app/notifier_signals.h"
#include "app/single_instance.h"
#include "listwnd/list_window.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/trace_log.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/messagebox.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"
#include "platform/core/net/winsock.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"
#include "resources/texts.h"
#include "settings/find_profile.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

namespace {

constexpr WORD kWinsockVersion = 0x0101;

void StartFirstCheck(HWND window) {
  CheckRecord.host = Settings.HOST;
  CheckRecord.user = Settings.USER;
  CheckRecord.password = SavedPassword;
  const LPARAM check = reinterpret_cast<LPARAM>(&CheckRecord);
  if (!CheckRecord.host.empty() && !CheckRecord.user.empty() && !CheckRecord.password.empty()) {
    CheckRecord.trigger = TRIGGER_FIRST;
    PostMessage(window, PM_CONNECT, 0, check);
  } else {
    PostMessage(window, PM_ASKPASS, 0, check);
  }
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}

void Shutdown() {
  StopWatchingNotifierSignals();
  StopCtl3d(Instance);
  FreeMessageIdTables();
  if (LogToFileFlag) CloseLog();
  WSACleanup();
}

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
  StampVersion();
  ProfileClaim claim;
  if (!claim.Take(ProfilePath)) {
    TellAlreadyRunning();
    return 0;
  }
  // Every run is a first instance: processes share no classes.
  if (!RegisterClasses(instance)) return 0;
  ReadSettings();
  HWND window = CreateNotifierWindow(instance);
  if (!window) return 0;
  WatchNotifierSignals(window);
  ShowWindow(window, SW_SHOWMINIMIZED);
  StartCtl3d(instance);
  InsistOnFirstSettings(window);
  if (!IsWindow(window)) {  // closed while the first dialog was open: a signal, or the user quit
    Shutdown();
    return 0;
  }

  WSADATA winsock;
  if (WSAStartup(kWinsockVersion, &winsock) != 0) {
    StopWatchingNotifierSignals();
    return 0;
  }
  SetSocketTimeout(NetworkTimeout);
  if (LogToFileFlag) OpenLog();
  ApplySettings(window);
  CreateListWindow(window, &CheckRecord);
  StartFirstCheck(window);
  const int exitCode = RunMessageLoop();
  Shutdown();
  return exitCode;
}
