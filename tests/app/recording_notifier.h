// A notifier window whose check starts are recorded instead of run: its
// procedure keeps PM_CONNECT and PM_ASKPASS (after them it calls
// AfterRecordedStart, if set) and hands everything else to NotifierWindowProc.
#pragma once

#include <cstdint>
#include <vector>

#include "app/notifier_window.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"
#include "platform/headless/headless.h"

struct CheckStart {
  UINT message;
  int trigger;
  std::int64_t minute;
};

inline HeadlessDesktop* RecordingDesktop = nullptr;
inline std::vector<CheckStart> CheckStarts;
inline void (*AfterRecordedStart)(HWND window) = nullptr;

inline LRESULT RecordingNotifierProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PM_CONNECT || message == PM_ASKPASS) {
    CheckStarts.push_back({message, CheckOf(window)->trigger, RecordingDesktop->Now() / 60000});
    if (AfterRecordedStart) AfterRecordedStart(window);
    return 0;
  }
  return NotifierWindowProc(window, message, wParam, lParam);
}

inline HWND CreateRecordingNotifier(HeadlessDesktop& desktop, MailCheck* check) {
  RecordingDesktop = &desktop;
  CheckStarts.clear();
  AfterRecordedStart = nullptr;
  const WNDCLASS windowClass{.lpfnWndProc = RecordingNotifierProc,
                             .lpszClassName = "RecordingNotifier"};
  RegisterClass(&windowClass);
  HWND window = CreateWindow("RecordingNotifier", "ZUPO", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 0, 0, 0, 0,
                             nullptr, nullptr, nullptr, nullptr);
  AttachCheck(window, check);
  return window;
}
