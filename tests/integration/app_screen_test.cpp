// The zupo program on a private X server: the icon stands at its saved
// place with the not-connected caption and APP_ICON, SIGTERM ends the
// program through its shutdown, and a check against dovecot shows in the
// caption the X server reports. Screenshots of the icon, of the pop-up list
// and of every built-in icon, enlarged, go to $ZUPO_BINARY_DIR/screenshots.
#include <gtest/gtest.h>
#include <signal.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "dovecot_fixture.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/window/window.h"
#include "qt_x_display.h"
#include "resources/icons.h"
#include "sample_mails.h"
#include "saved_login_profile.h"
#include "support/fixture_required.h"
#include "support/lock_holder.h"
#include "support/temp_directory.h"
#include "zupo_process.h"

namespace {

using namespace std::chrono_literals;

constexpr int kIconX = 120;
constexpr int kIconY = 160;
constexpr int kIconTopInWindow = 2;

// The build directory: $ZUPO_BINARY_DIR, else the one this test program
// was built in (tests/app/ under it).
std::filesystem::path BinaryDir() {
  if (const char* binary = std::getenv("ZUPO_BINARY_DIR")) return binary;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
}

class ZupoOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_WITHOUT(display_.Started(), "no Xvfb");
    std::ofstream(root_ / "ZUPO.INI") << "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=1\n"
                                      << "[Icon]\nX=" << kIconX << "\nY=" << kIconY << "\n";
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    shots_ = BinaryDir() / "screenshots";
    std::filesystem::create_directories(shots_);
  }

  void Start() { ASSERT_TRUE(zupo_.Start(root_ / "ZUPO.INI")); }

  // The program's window with this title, waited for; empty when none appears.
  std::string FindWindow(const std::string& title) { return zupo_.Window("^" + title + "$"); }

  XDisplay display_;
  TempDirectory temp_{"app-screen"};
  const std::filesystem::path root_ = temp_.path();
  std::filesystem::path shots_;
  ZupoProcess zupo_;
};

TEST_F(ZupoOnScreen, TheIconStandsAtItsPlaceAndATerminationSignalEndsTheProgram) {
  Start();
  const std::string window = FindWindow("ZUPO - not connected");
  ASSERT_FALSE(window.empty()) << "no icon window with the not-connected caption; windows:\n"
                               << RunCommand("for w in $(xdotool search --name .); do "
                                             "xdotool getwindowname $w; done");
  std::this_thread::sleep_for(500ms);  // the password dialog opens beside it

  // The window is as wide as its caption needs, centred on the icon's place.
  const std::string geometry = RunCommand("xdotool getwindowgeometry --shell " + window);
  auto value = [&](const std::string& key) {
    const std::size_t at = geometry.find(key + "=");
    return at == std::string::npos ? -1 : std::atoi(geometry.c_str() + at + key.size() + 1);
  };
  const int width = value("WIDTH");
  EXPECT_EQ(value("X") + width / 2, kIconX + ICON_WINDOW_WIDTH / 2) << geometry;
  EXPECT_EQ(value("Y"), kIconY) << geometry;

  const std::string shotFile = Screenshot("app_icon_window", value("X"), value("Y"), width, 52);
  const QImage shot(QString::fromStdString(shotFile));
  ASSERT_FALSE(shot.isNull());
  RunCommand("convert " + shotFile + " -scale 800% " + (shots_ / "app_icon_window_x8.png").string());
  const int iconLeft = (width - ICON_SIZE) / 2;
  RegisterProgramIcons();
  HICON appIcon = LoadIcon(nullptr, "APP_ICON");
  const IconObject* expected = IconPixels(appIcon);
  ASSERT_NE(expected, nullptr);
  int opaque = 0;
  int same = 0;
  for (int y = 0; y < ICON_SIZE; ++y) {
    for (int x = 0; x < ICON_SIZE; ++x) {
      const std::uint32_t argb = expected->pixels[std::size_t(y * ICON_SIZE + x)];
      if ((argb >> 24) != 0xFF) continue;
      ++opaque;
      const QRgb seen = shot.pixel(iconLeft + x, kIconTopInWindow + y);
      same += (seen & 0xFFFFFF) == (argb & 0xFFFFFF) ? 1 : 0;
    }
  }
  DestroyIcon(appIcon);
  EXPECT_GT(opaque, 200);
  EXPECT_EQ(same, opaque) << "the icon window shows APP_ICON";

  zupo_.Signal(SIGTERM);
  EXPECT_EQ(zupo_.WaitForExit(), 0) << "SIGTERM ends the program through its shutdown";
}

// Another program holds the profile's lock: the icon shows at once all the
// same, and the version stamp is written once the lock is free.
TEST_F(ZupoOnScreen, TheIconShowsWhileAnotherProgramHoldsTheProfilesLock) {
  const std::string profile = (root_ / "ZUPO.INI").string();
  auto fileText = [&] {
    std::ifstream in(profile);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::optional<LockHolder> other(std::in_place, profile);
  ASSERT_TRUE(other->Holding());
  const auto start = std::chrono::steady_clock::now();
  Start();
  const std::string window = FindWindow("ZUPO - not connected");
  ASSERT_FALSE(window.empty()) << "no icon window while the profile is locked";
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "the icon waits for no lock";
  EXPECT_EQ(fileText().find("Version"), std::string::npos) << "nothing is written under another's lock";
  other.reset();
  for (int i = 0; i < 40 && fileText().find("Version") == std::string::npos; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_NE(fileText().find("Version"), std::string::npos) << "stamped once the lock is free";
}

TEST_F(ZupoOnScreen, ACheckAgainstDovecotShowsTheCountInTheCaption) {
  DovecotFixture server;
  server.AddMessage(SampleMailBytes(SampleMail::EncodedWords));
  server.AddMessage(SampleMailBytes(SampleMail::PlainAscii));
  std::ofstream(root_ / "ZUPO.INI") << SavedLoginProfile(server);
  Start();
  const std::string window = FindWindow("ZUPO - " + server.User() + "@127.0.0.1 \\[2.*");
  ASSERT_FALSE(window.empty()) << "no icon window with the mail count; windows:\n"
                               << RunCommand("for w in $(xdotool search --name .); do "
                                             "xdotool getwindowname $w; done");
  EXPECT_EQ(WindowProperty(std::stoul(window), "_NET_WM_NAME"),
            "ZUPO - " + server.User() + "@127.0.0.1 [2\u901a]");  // 通
  std::this_thread::sleep_for(500ms);  // the new mail's list is painted
  Screenshot("app_first_check", 0, 0, 1024, 768);
  zupo_.Signal(SIGTERM);
  EXPECT_EQ(zupo_.WaitForExit(), 0);
}

// Every built-in icon on a desktop-coloured ground, at 32 x 32 and enlarged.
TEST(BuiltInIcons, SheetOfEveryIcon) {
  const char* source = std::getenv("ZUPO_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string icons = std::string(source) + "/src/resources/icons/";
  std::filesystem::create_directories(BinaryDir() / "screenshots");
  const std::string sheet = (BinaryDir() / "screenshots" / "builtin_icons").string();
  std::string files;
  for (const char* name : {"app_icon", "post_101", "post_121", "post_122", "post_123", "post_126",
                           "post_127", "post_112", "post_113", "post_116", "post_117"}) {
    files += " " + icons + name + ".xpm";
  }
  RunCommand("montage" + files + " -background '#3a6ea5' -tile 11x1 -geometry 32x32+4+4 " +
             sheet + ".png 2>&1");
  RunCommand("convert " + sheet + ".png -scale 800% " + sheet + "_x8.png 2>&1");
  EXPECT_TRUE(std::filesystem::exists(sheet + "_x8.png"));
}

}  // namespace
