// A headless desktop with the list window made as start-up makes it, owned
// by a plain window, with the settings at their defaults.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "list_window_setup.h"
#include "listwnd/list_window.h"
#include "mailcheck/mail_check.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/window.h"
#include "platform/core/window/window_info.h"
#include "platform/headless/headless.h"

class ListWindowFixture : public testing::Test {
 protected:
  void SetUp() override {
    desktop_.Install();
    owner_ = SetUpListWindowOwner();
    CreateListWindow(owner_, &check_);
    list_ = check_.listWindow;
    ASSERT_NE(list_, nullptr);
    listBox_ = GetDlgItem(list_, IDC_LIST_BOX);
    closeButton_ = GetDlgItem(list_, IDC_LIST_CLOSE);
    Paint().Clear();
  }

  void TearDown() override {
    DestroyWindow(owner_);
  }

  PopupSettings& Popup() { return Settings.Arrive.PopupWindow; }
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

  MailCheck check_;  // outlives the windows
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
