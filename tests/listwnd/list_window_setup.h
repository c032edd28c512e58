// What the list window's tests set up as start-up would: default settings,
// the list window class and an owner window.
#pragma once

#include <cstdio>
#include <memory>

#include "listwnd/list_window.h"
#include "mailcheck/mail_entry.h"
#include "platform/core/window/window.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

inline LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// Default settings (from a profile that does not exist) and the two classes;
// returns the owner, a plain hidden window.
inline HWND SetUpListWindowOwner() {
  std::snprintf(ProfilePath, sizeof ProfilePath, "/nonexistent/listwnd-test.ini");
  ReadSettings();
  RegisterListWindowClass(nullptr);
  WNDCLASS ownerClass;
  ownerClass.lpfnWndProc = PlainWindowProc;
  ownerClass.lpszClassName = "ListTestOwner";
  RegisterClass(&ownerClass);
  return CreateWindow("ListTestOwner", "owner", WS_POPUP, 0, 0, 64, 52, nullptr, nullptr, nullptr,
                      nullptr);
}

inline std::unique_ptr<MailEntry> MakeEntry(int index, const char* name, const char* address,
                                            const char* subject) {
  auto entry = std::make_unique<MailEntry>();
  entry->index = index;
  if (name) entry->name = name;
  if (address) entry->address = address;
  if (subject) entry->subject = subject;
  return entry;
}
