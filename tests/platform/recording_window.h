// A window class for the layer's tests that records every message it gets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"

struct SeenMessage {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
};

// The static sits in an inline function, so every source file that includes this header shares one
// list, and it lasts from one test to the next in the same process.
inline std::vector<SeenMessage>& Seen() {
  static std::vector<SeenMessage> seen;
  return seen;
}

// Answers a message instead of DefWindowProc when it returns true.
inline std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>& Override() {
  static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;
  return handler;
}

inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The message is recorded before it is handled, so messages sent while handling it come later in
  // the list.
  Seen().push_back({window, message, wParam, lParam, GetTickCount()});
  LRESULT result = 0;
  // An empty std::function throws when called, hence the first check. When the handler returns
  // false, its result is dropped and the default answer stands.
  if (Override() && Override()(window, message, wParam, lParam, &result)) return result;
  return DefWindowProc(window, message, wParam, lParam);
}

inline constexpr char kRecordingClass[] = "Recording";

inline void RegisterRecordingClass() {
  // Both statics may still hold what an earlier test left, so a fixture calls this before it makes
  // windows.
  Seen().clear();
  Override() = nullptr;
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.lpszClassName = kRecordingClass;
  RegisterClass(&windowClass);
}

// The rectangle gives edges, not a size: the default makes a 200 x 100 window at (10, 20). The id
// travels in the menu argument, where Win32 expects a child window's number.
inline HWND MakeWindow(const char* title, DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = nullptr,
                       int id = 0, RECT rect = {10, 20, 210, 120}) {
  return CreateWindow(kRecordingClass, title, style, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(std::intptr_t(id)),
                      nullptr, nullptr);
}

// The messages of one kind, in the order they arrived.
inline std::vector<SeenMessage> SeenOf(UINT message) {
  std::vector<SeenMessage> out;
  for (const SeenMessage& m : Seen()) {
    if (m.message == message) out.push_back(m);
  }
  return out;
}
