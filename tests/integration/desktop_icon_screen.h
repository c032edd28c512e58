// The zupo program on one desktop of the table (an X11 window manager on
// Xvfb here; a compositor's Xwayland adds its own rows with
// INSTANTIATE_TEST_SUITE_P(<Rows>, DesktopIconOnScreen, ...)): the icon at
// its place, not framed or tiled, its states after its password dialog came
// and went, on every workspace; the list at its place; below the windows of
// other programs, in front after a raise until another window comes over it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "pop3_script_server/pop3_script_server.h"
#include "private_desktop.h"
#include "support/temp_directory.h"
#include "zupo_process.h"

class DesktopIconOnScreen : public testing::TestWithParam<DesktopRow> {
 protected:
  void SetUp() override;

  TempDirectory temp_{"desktop-icon"};
  std::unique_ptr<PrivateDesktop> desktop_;
  std::unique_ptr<Pop3ScriptServer> server_;
  ZupoProcess zupo_;
};
