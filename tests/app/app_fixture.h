// A headless desktop, a temporary working directory holding the profile,
// the program's resources registered and its globals at their start values.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/check_calls.h"
#include "app/icon_sets.h"
#include "app/notifier_window.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/program_calls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/window/menu.h"
#include "platform/core/window/messagebox.h"
#include "platform/core/store/user_folder.h"
#include "platform/core/text/byte_strings.h"
#include "platform/headless/headless.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"
#include "support/temp_directory.h"

class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    previousDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);  // the notifier's profile lock
    SetUserFolderName("zupo");  // as finding the profile names it, for a claim taken without
    profile_ = (root_ / "ZUPO.INI").string();
    lstrcpyn(ProfilePath, profile_.c_str(), sizeof ProfilePath);

    InstallCheckCalls();  // as start-up does
    MinuteCounter = 0;
    OpenSeen = 0;
    ArriveFrame = 0;
    EmptyFrame = 0;
    SavedPassword[0] = '\0';

    desktop_.Install();
    RegisterDialogTemplates();
    RegisterProgramIcons();
    ReadSettings();  // no profile yet: the defaults
  }

  void TearDown() override {
    RemoveProgramCalls();
    EXPECT_TRUE(desktop_.Problems().empty()) << desktop_.Problems().front();
    std::filesystem::current_path(previousDirectory_);
  }

  void PutProfile(const std::string& text) {
    std::ofstream(profile_, std::ios::binary) << text;
    ReadSettings();
  }

  std::string ProfileText() const {
    std::ifstream in(profile_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  TempDirectory temp_{"app"};
  const std::filesystem::path root_ = temp_.path();
  std::filesystem::path previousDirectory_;
  std::string profile_;
  MailCheck check_;  // the record of the windows a test makes; outlives them
  HeadlessDesktop desktop_;
};

// The pixels of an icon, to tell icons apart.
inline std::vector<std::uint32_t> PixelsOf(HICON icon) {
  const IconObject* object = IconPixels(icon);
  if (!object) return {};
  return {object->pixels.begin(), object->pixels.end()};
}

inline std::vector<std::uint32_t> ResourcePixels(unsigned id) {
  HICON icon = LoadIcon(nullptr, id == 0 ? "APP_ICON" : MAKEINTRESOURCE(id));
  std::vector<std::uint32_t> pixels = PixelsOf(icon);
  DestroyIcon(icon);
  return pixels;
}

// An .ICO file of one 32 x 32 image in 32 bits, all of one colour (0xRRGGBB).
inline void WriteIconFile(const std::filesystem::path& path, std::uint32_t rgb) {
  std::string bytes;
  auto put16 = [&](std::uint32_t v) {
    bytes += char(v & 0xFF);
    bytes += char((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  constexpr std::uint32_t kImageBytes = 40 + 32 * 32 * 4 + 32 * 4;
  put16(0), put16(1), put16(1);                    // icon directory, one entry
  bytes += char(32), bytes += char(32), put16(0);  // 32 x 32, no palette
  put16(1), put16(32), put32(kImageBytes), put32(22);
  put32(40), put32(32), put32(64), put16(1), put16(32);
  for (int i = 0; i < 6; ++i) put32(0);
  for (int i = 0; i < 32 * 32; ++i) put32(0xFF000000u | rgb);
  bytes.append(32 * 4, '\0');  // AND mask: all opaque
  std::ofstream(path, std::ios::binary) << bytes;
}
