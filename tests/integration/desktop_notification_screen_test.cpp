// Desktop notifications through the Qt backend to a real notification
// daemon (dunst) on a private session bus, watched with dbus-monitor: what
// the message carries, the daemon's window on the screen, and the default
// action coming back; and no wait where nothing answers. Everything started
// here ends with the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/shell/notify.h"
#include "platform/core/window/window.h"
#include "private_session_bus.h"
#include "qt_x_display.h"
#include "resources/icons.h"
#include "screen_script.h"
#include "support/fixture_required.h"
#include "support/temp_directory.h"

namespace {

constexpr UINT kOpened = WM_USER + 7;
int opened = 0;

LRESULT TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kOpened) ++opened;
  return DefWindowProc(window, message, wParam, lParam);
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DesktopNotifications : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_WITHOUT(PrivateScreenReady(), "no Xvfb");
    SKIP_OR_FAIL_WITHOUT(bus_.Ready(), "no dbus-daemon");
    RegisterProgramIcons();
    // Before Qt's first look at the session bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus_.Address().c_str(), 1);
    WNDCLASS wc;
    wc.lpfnWndProc = TargetProc;
    wc.lpszClassName = "NotifyTarget";
    RegisterClass(&wc);
    target_ = CreateWindow("NotifyTarget", "target", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    opened = 0;
  }
  void TearDown() override {
    if (target_) DestroyWindow(target_);
  }

  // 新着メール 2通, two senders, one subject with markup characters.
  DesktopNotification Arrival() {
    DesktopNotification n;
    n.summary = "\x90V\x92\x85\x83\x81\x81[\x83\x8b 2\x92\xca";
    n.body = "\x8eR\x93""c\x91\xbe\x98Y: <b>Re:</b> A&B\ntaro@example.jp: \x89\xef\x8b""c";
    n.category = "email.arrived";
    n.suppressSound = true;
    n.icon = "APP_ICON";
    n.window = target_;
    n.message = kOpened;
    n.actionLabel = "open";
    return n;
  }

  std::filesystem::path Log() const { return temp_.path() / "monitor.log"; }

  // dbus-monitor writing the notification traffic to Log(), and dunst once
  // it owns the service's name.
  bool StartDunst() {
    monitor_ = std::make_unique<XProgram>(std::vector<std::string>{
        "sh", "-c",
        "exec dbus-monitor --address '" + bus_.Address() + "' \"interface='org.freedesktop.Notifications'\" > '" +
            Log().string() + "'"});
    dunst_ = std::make_unique<XProgram>(std::vector<std::string>{"dunst"});
    return monitor_->Started() && dunst_->Started() &&
           RunUntil([this] { return bus_.NameOwned("org.freedesktop.Notifications"); });
  }

  TempDirectory temp_{"notify-screen"};
  PrivateSessionBus bus_{temp_.path()};
  HWND target_ = nullptr;
  std::unique_ptr<XProgram> monitor_;
  std::unique_ptr<XProgram> dunst_;
};

TEST_F(DesktopNotifications, DunstShowsTheArrivalAndItsDefaultActionComesBack) {
  SKIP_OR_FAIL_WITHOUT(StartDunst(), "no dbus-monitor or dunst");
  const std::filesystem::path log = Log();

  DesktopNotification n = Arrival();
  ShowDesktopNotification(n);
  ASSERT_TRUE(RunUntil([&] { return Contents(log).find("member=Notify") != std::string::npos; }));
  Settle(500);
  Screenshot("desktop_notification_dunst", 0, 0, 1024, 200);

  const std::string seen = Contents(log);
  const auto has = [&](const std::string& text) { return seen.find(text) != std::string::npos; };
  EXPECT_TRUE(has("member=Notify")) << seen;
  EXPECT_TRUE(has("string \"新着メール 2通\"")) << "summary";
  EXPECT_TRUE(has("山田太郎: &lt;b&gt;Re:&lt;/b&gt; A&amp;B\ntaro@example.jp: 会議")) << "body, markup escaped";
  EXPECT_TRUE(has("string \"category\"\n         variant             string \"email.arrived\"")) << seen;
  EXPECT_TRUE(has("string \"suppress-sound\"\n         variant             boolean true")) << seen;
  EXPECT_TRUE(has("string \"image-data\"")) << "the icon";
  EXPECT_TRUE(has("string \"default\"")) << "the default action";

  RunCommand("dunstctl action 0");
  EXPECT_TRUE(RunUntil([] { return opened == 1; }, 3000)) << "ActionInvoked posts the message\n" << Contents(log);
}

// The notifier started in a Wayland session without Xwayland says what it
// needs on standard error and to the notification daemon, and ends.
TEST_F(DesktopNotifications, AWaylandSessionWithoutXwaylandIsToldWhatTheIconNeeds) {
  SKIP_OR_FAIL_WITHOUT(StartDunst(), "no dbus-monitor or dunst");
  const std::filesystem::path log = Log();
  const char* binary = std::getenv("ZUPO_BINARY_DIR");
  ASSERT_NE(binary, nullptr);
  const std::filesystem::path err = temp_.path() / "err";
  const std::string run = "env -u DISPLAY WAYLAND_DISPLAY=wayland-77 DBUS_SESSION_BUS_ADDRESS='" + bus_.Address() +
                          "' '" + std::string(binary) + "/src/app/zupo-notifier' 2> '" + err.string() +
                          "'; echo $?";
  EXPECT_EQ(RunCommand(run), "1\n");
  EXPECT_NE(Contents(err).find("needs Xwayland"), std::string::npos) << Contents(err);
  EXPECT_TRUE(RunUntil([&] { return Contents(log).find("needs Xwayland") != std::string::npos; }, 3000))
      << Contents(log);
}

// No bus at all, then a bus without a notification service: the call
// returns at once (a blocking one would wait out the bus's 25-second reply
// time) and nothing follows.
TEST_F(DesktopNotifications, NothingAnsweringCostsNoWait) {
  for (bool bus : {false, true}) {
    SCOPED_TRACE(bus ? "a bus without a service" : "no bus");
    if (bus) {
      setenv("DBUS_SESSION_BUS_ADDRESS", bus_.Address().c_str(), 1);
    } else {
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
      unsetenv("XDG_RUNTIME_DIR");
    }
    DesktopNotification n = Arrival();
    const auto start = std::chrono::steady_clock::now();
    ShowDesktopNotification(n);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(2));
    Settle(300);
    EXPECT_EQ(opened, 0);
  }
}

}  // namespace
