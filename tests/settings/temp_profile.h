// A fixture with a fresh temporary profile in ProfilePath and the settings
// globals back at their start values.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/text/byte_strings.h"
#include "settings/settings_record.h"
#include "support/temp_directory.h"

// SetUp only names the profile; the file does not exist until Put or the tested code writes it.
class TempProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps look-ups through these variables inside the temporary directory, away from the user's
    // own profile.
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    path_ = (root_ / "ZUPO.INI").string();
    lstrcpyn(ProfilePath, path_.c_str(), sizeof ProfilePath);
    std::memset(&Settings, 0, sizeof Settings);
    SavedPassword[0] = '\0';
    SavePasswordFlag = 0;
    LogToFileFlag = 0;
    NetworkTimeout = 0;
  }
  
  // Replaces the whole file; the temporary stream closes at the end of the statement, so the text
  // can be read at once.
  void Put(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  TempDirectory temp_{"settings"};
  // Initialised from temp_, which must stay declared before it.
  const std::filesystem::path root_ = temp_.path();
  std::string path_;
};
