// A headless desktop with the list window made as start-up makes it, owned
// by a plain window, with the settings at their defaults.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "listwnd/list_window.h"
#include "mailcheck/mail_check.h"
#include "platform/core/dialog.h"
#include "platform/core/window.h"
#include "platform/core/window_info.h"
#include "platform/headless/headless.h"
#include "settings/settings_io.h"

inline LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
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

class ListWindowFixture : public testing::Test {
 protected:
  void SetUp() override {
    desktop_.Install();
    std::snprintf(ProfilePath, sizeof ProfilePath, "/nonexistent/listwnd-test.ini");
    ReadSettings();
    WNDCLASS listClass;
    listClass.lpfnWndProc = ListWindowProc;
    listClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    listClass.lpszClassName = kListWindowClass;
    RegisterClass(&listClass);
    WNDCLASS ownerClass;
    ownerClass.lpfnWndProc = PlainWindowProc;
    ownerClass.lpszClassName = "ListTestOwner";
    RegisterClass(&ownerClass);
    owner_ = CreateWindow("ListTestOwner", "owner", WS_POPUP, 0, 0, 64, 52, nullptr, nullptr,
                          nullptr, nullptr);
    CheckRecord = MailCheck{};
    MessageCount = 0;
    PendingEntries.reset();
    CreateListWindow(owner_, &CheckRecord);
    list_ = CheckRecord.listWindow;
    ASSERT_NE(list_, nullptr);
    listBox_ = GetDlgItem(list_, IDC_LIST_BOX);
    closeButton_ = GetDlgItem(list_, IDC_LIST_CLOSE);
    Paint().Clear();
  }

  void TearDown() override {
    DestroyWindow(owner_);
    PendingEntries.reset();
    MessageCount = 0;
  }

  PopupSettings& Popup() { return Settings.Arrive.Popup; }
  PaintRecorder& Paint() { return desktop_.Paint(); }

  WindowInfo Info(HWND window) {
    WindowInfo info;
    EXPECT_TRUE(GetWindowInfo(window, &info));
    return info;
  }
  ListBoxInfo Items() {
    ListBoxInfo info;
    EXPECT_TRUE(GetListBoxInfo(listBox_, &info));
    return info;
  }
  RECT Rect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
  }
  // Where the list box lies in the list window's client area.
  RECT ListBoxPlace() { return Info(listBox_).rect; }

  HeadlessDesktop desktop_;
  HWND owner_ = nullptr;
  HWND list_ = nullptr;
  HWND listBox_ = nullptr;
  HWND closeButton_ = nullptr;
};

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
