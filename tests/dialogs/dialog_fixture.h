// A headless desktop with the dialog templates registered, an owner window,
// a fresh temporary profile in ProfilePath and the settings at their defaults.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "platform/core/window/dialog.h"
#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/window.h"
#include "platform/headless/headless.h"
#include "resources/dialog_templates.h"
#include "settings/settings_io.h"
#include "support/temp_directory.h"

inline LRESULT OwnerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    profile_ = (root_ / "ZUPO.INI").string();
    lstrcpyn(ProfilePath, profile_.c_str(), sizeof ProfilePath);
    ReadSettings();
    SavedPassword[0] = '\0';
    SavePasswordFlag = 0;

    desktop_.Install();
    RegisterDialogTemplates();
    WNDCLASS ownerClass;
    ownerClass.lpfnWndProc = OwnerWindowProc;
    ownerClass.lpszClassName = "DialogTestOwner";
    RegisterClass(&ownerClass);
    owner_ = CreateWindow("DialogTestOwner", "ZUPO", WS_POPUP, 0, 0, 64, 52, nullptr, nullptr,
                          nullptr, nullptr);
  }

  void TearDown() override {
    DestroyWindow(owner_);
    UnregisterClass("DialogTestOwner", nullptr);
    EXPECT_TRUE(desktop_.Problems().empty()) << desktop_.Problems().front();
  }

  // Runs `open` (which opens the dialog) with `action` as the user in it.
  // When the action leaves the dialog open it is cancelled with Escape, and
  // the result is then reported as unset.
  struct Outcome {
    std::optional<int> result;  // what the dialog returned when the user ended it
    bool leftOpen = false;      // the action did not close it
  };
  Outcome Run(const char* templateName, const std::function<int()>& open,
              const std::function<void(ScriptedDialog&)>& action) {
    Outcome outcome;
    desktop_.ExpectDialog(templateName, [&](ScriptedDialog& dialog) {
      action(dialog);
      if (dialog.IsOpen()) {
        outcome.leftOpen = true;
        dialog.PressEscape();
      }
    });
    const int result = open();
    if (!outcome.leftOpen) outcome.result = result;
    return outcome;
  }

  void Put(const std::string& text) { std::ofstream(profile_, std::ios::binary) << text; }
  std::string Profile() const {
    std::ifstream in(profile_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string ProfileValue(const char* section, const char* key) const {
    char value[kSettingsTextSize];
    GetPrivateProfileString(section, key, "<absent>", value, sizeof value, ProfilePath);
    return value;
  }
  std::filesystem::path WriteFile(const std::string& name, const std::string& contents) {
    const auto path = root_ / name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }
  // The one warning box shown since `boxesBefore` boxes had been shown.
  void ExpectOneWarning(std::size_t boxesBefore, const char* text) const {
    ASSERT_EQ(Boxes().size(), boxesBefore + 1);
    const MessageBoxRecord& box = Boxes().back();
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, "ZUPO");
    EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
  }
  const std::vector<MessageBoxRecord>& Boxes() const { return desktop_.MessageBoxes(); }
  ShellScript& Shell() { return desktop_.Shell(); }

  TempDirectory temp_{"dialogs"};
  const std::filesystem::path root_ = temp_.path();
  std::string profile_;
  HeadlessDesktop desktop_;
  HWND owner_ = nullptr;
};

template <class Record>
bool SameBytes(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}
